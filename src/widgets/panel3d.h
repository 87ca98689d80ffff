#pragma once

#include <QFrame>

class QLabel;

// A raised or sunken panel with a caption, as the old 3D panel: the caption sits at one of nine
// places given by its alignment (0 to 2 left top/middle/bottom, 3 to 5 right, 6 to 8 centred).
class Panel3D : public QFrame {
    Q_OBJECT
public:
    enum Ausrichtung {
        LinksOben,
        LinksMitte,
        LinksUnten,
        RechtsOben,
        RechtsMitte,
        RechtsUnten,
        MitteOben,
        MitteMitte,
        MitteUnten
    };

    explicit Panel3D(const QString& caption = {}, QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // A caption wider than the panel is shortened in its middle and shown whole as the tooltip;
    // the panel then takes the width its layout gives it and never widens its window.
    void setGekuerzt(bool gekuerzt);
    int alignment() const { return m_ausrichtung; }
    void setAlignment(int ausrichtung);
    // The panel's colour, used to show states (light barriers, the weight field).
    QColor hintergrund() const;
    void setHintergrund(const QColor& farbe);

protected:
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    void textZeigen();

    QLabel* m_text;
    QString m_caption;
    bool m_gekuerzt = false;
    int m_ausrichtung = MitteMitte;
};
