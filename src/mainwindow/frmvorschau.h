#pragma once

#include <QDialog>

class Bildbereich;
class Bildfeld;
class QPushButton;

// The preview window: one stored camera picture of the weighing in hand, large, until closed.
class Frmvorschau : public QDialog {
    Q_OBJECT
public:
    explicit Frmvorschau(QWidget* parent = nullptr);

    // Applies the texts, centres the window and loads the picture at that position of the
    // picture list. False when the window must close before it is shown: the weighing has no
    // pictures, or a text or the picture cannot be read.
    bool laden(const Bildbereich& bilder, int position);

    Bildfeld* img1() const { return m_img1; }
    QPushButton* cmdschliessen() const { return m_cmdschliessen; }

private:
    Bildfeld* const m_img1;
    QPushButton* const m_cmdschliessen;
};
