#pragma once

#include <QComboBox>

// A lookup combo: an editable combo box whose text the program reads and sets, with the old
// control's free text property (the tag), which holds the key of the chosen master row.
class Nachschlagefeld : public QComboBox {
    Q_OBJECT
public:
    explicit Nachschlagefeld(QWidget* parent = nullptr);

    QString text() const { return currentText(); }
    void setText(const QString& text) { setEditText(text); }
    const QString& tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

private:
    QString m_tag;
};
