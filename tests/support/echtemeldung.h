#pragma once

#include <QMessageBox>
#include <QStringList>

// Real message boxes for a window test: while it lives, boxes show modally, and each is answered
// with a key once it shows: Return for its default button, or the mnemonic of the button asked
// for. The texts of the boxes answered are kept.
class EchteMeldungen {
public:
    EchteMeldungen();
    ~EchteMeldungen();
    EchteMeldungen(const EchteMeldungen&) = delete;
    EchteMeldungen& operator=(const EchteMeldungen&) = delete;

    // The answers of the next boxes, in order; a box beyond them gets its default button.
    void antworten(QList<QMessageBox::StandardButton> knoepfe) { m_antworten = knoepfe; }
    const QStringList& texte() const { return m_texte; }

private:
    void beantworten();

    QList<QMessageBox::StandardButton> m_antworten;
    QStringList m_texte;
    bool m_aktiv = true;
};
