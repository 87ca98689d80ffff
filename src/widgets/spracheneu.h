#pragma once

#include <QDialog>

class QFrame;
class QListWidget;
class QPushButton;

// Asks for the UI language when none is stored. Its texts are fixed in two languages.
class Spracheneu : public QDialog {
    Q_OBJECT
public:
    explicit Spracheneu(QWidget* parent = nullptr);

    QListWidget* const lstsprachen;
    QPushButton* const cmdok;
    QFrame* const SSPanel1;

    // The nine languages in the order of their numbers.
    static const QStringList sprachen;

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void cmdok_Click();
};
