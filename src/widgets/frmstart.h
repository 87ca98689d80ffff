#pragma once

#include <QWidget>
#include <functional>

class QLabel;

// The splash window, on view while the main window loads, in the language of the last run.
class Frmstart : public QWidget {
    Q_OBJECT
public:
    Frmstart();

    QLabel* const Image1;
    QLabel* const Label1;
    QLabel* const lblversion;
    QLabel* const Label2;

    // Centres and shows the window, has the main window loaded, builds the message titles and
    // checks the template. The main window loads before the titles because it sets the program
    // folder and the language that the texts come from.
    void laden(const std::function<void()>& hauptfensterLaden);
};
