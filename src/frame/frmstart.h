#pragma once

#include <QWidget>

class QLabel;

// The splash window, on view while the main window loads. Not translated.
class Frmstart : public QWidget {
    Q_OBJECT
public:
    Frmstart();

    QLabel* const Image1;
    QLabel* const Label1;
    QLabel* const lblversion;
    QLabel* const Label2;

    // Centres and shows the window, builds the message titles (which loads the main window)
    // and checks the template.
    void laden();
};
