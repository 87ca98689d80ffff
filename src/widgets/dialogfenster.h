#pragma once

#include <QDialog>

class QAbstractButton;

// A dialog that closes one way. OK calls accept(); Cancel calls reject(); Esc and the window's
// close box reach reject() through QDialog. Every way ends in done(), which asks
// schliessenErlaubt() first: a refusal has told the user why, and the dialog stays as it was
// (not when the program ends, which no refusal holds).
// Otherwise the window's unload work runs, once per closing, and the dialog hides.
class Dialogfenster : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    void done(int ergebnis) final;

protected:
    // Whether the dialog may close with the given result; a refusal shows its own message.
    virtual bool schliessenErlaubt(int ergebnis);
    // The window's unload work, run after a closing has been allowed.
    virtual void entladen(int ergebnis);

private:
    bool m_schliesst = false;
};

// Makes a button the dialog's cancel: a click on it takes no focus, so that it leaves no field
// and no field's check runs on the way out. A cancel checks nothing; Tab still reaches it.
void abbruchknopf(QAbstractButton* knopf);
