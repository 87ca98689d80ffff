#pragma once

#include <QLabel>

// A one-line text that always shows its whole message when it can: a text wider than the line
// is drawn in a smaller font, down to three quarters of the line's own, and only past that
// shortened in its middle, so that the start of a message and the file name at the end of a
// path stay in view. Whenever the line does not show the text whole, the tooltip does. Two
// notices share the line, the newer first, only while both fit whole: else the newer is shown
// alone, never cut off in the middle of the other (the event log holds both).
class Infozeile : public QLabel {
    Q_OBJECT
public:
    explicit Infozeile(QWidget* parent = nullptr);

    void setText(const QString& text);
    // The newer notice before the older one, joined by a dash.
    void setText(const QString& neuer, const QString& aelterer);
    // Takes the message away; QLabel's own would leave the line drawing the last one.
    void clear() { setText({}); }
    // What the line shows now, and in which font.
    QString gezeigterText() const { return m_gezeigt; }
    QFont gezeigteSchrift() const { return m_schrift; }

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;

private:
    void einpassen();

    QString m_neuer; // the newer of two notices, else empty
    QString m_gezeigt;
    QFont m_schrift;
};
