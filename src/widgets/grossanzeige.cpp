#include "widgets/grossanzeige.h"

#include <QEvent>
#include <QStyle>
#include <algorithm>

namespace {

// The widest weight the display is sized for: five digits and the thousands dot.
const QString muster = QStringLiteral("88.888");

} // namespace

Grossanzeige::Grossanzeige(QWidget* parent) : Textfeld(parent) {
    setReadOnly(true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFixedHeight(mindesthoehe);
    connect(this, &QLineEdit::textChanged, this, &Grossanzeige::schriftAnpassen);
}

bool Grossanzeige::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == m_fenster && ereignis->type() == QEvent::Resize) hoeheAnpassen();
    return Textfeld::eventFilter(objekt, ereignis);
}

void Grossanzeige::showEvent(QShowEvent* ereignis) {
    Textfeld::showEvent(ereignis);
    // The window it is shown in sets its height.
    if (m_fenster == window()) return;
    if (m_fenster) m_fenster->removeEventFilter(this);
    m_fenster = window();
    m_fenster->installEventFilter(this);
    hoeheAnpassen();
}

void Grossanzeige::hoeheAnpassen() {
    const int fensterhoehe = m_fenster ? m_fenster->height() : 0;
    setFixedHeight(std::max(mindesthoehe, int(fensterhoehe * fensteranteil)));
}

void Grossanzeige::resizeEvent(QResizeEvent* ereignis) {
    Textfeld::resizeEvent(ereignis);
    schriftAnpassen();
}

void Grossanzeige::schriftAnpassen() {
    const int rand = 2 * (style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 2);
    const int hoehe = height() - rand;
    const int breite = width() - rand - 4;
    if (hoehe <= 0 || breite <= 0) return;
    QFont schrift = font();
    // Narrow digits, so that the height and not the width sets their size.
    schrift.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    schrift.setBold(true);
    schrift.setPixelSize(hoehe);
    // The line's height (ascent and descent) fills the field; the text, at least as wide as the
    // widest weight, fits its width.
    int groesse = hoehe * hoehe / QFontMetrics(schrift).height();
    schrift.setPixelSize(groesse);
    const QString probe = text().size() > muster.size() ? text() : muster;
    const int textbreite = QFontMetrics(schrift).horizontalAdvance(probe);
    if (textbreite > breite) groesse = groesse * breite / textbreite;
    schrift.setPixelSize(std::max(groesse, 8));
    if (schrift != font()) setFont(schrift);
}

#include "moc_grossanzeige.cpp"
