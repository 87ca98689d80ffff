/*
 * Shows a caption in a label inside a raised frame. The whole caption is kept apart from what the
 * label shows: a new caption, a change of the shortening mode or, in that mode, a resize writes
 * the label anew from the kept one, so a panel that grows gets its letters back. Alignment goes to
 * the label, the colour to the panel's own palette.
 */
#include "widgets/panel3d.h"

#include <QHBoxLayout>
#include <QLabel>

Panel3D::Panel3D(const QString& caption, QWidget* parent)
    : QFrame(parent), m_text(new QLabel(caption)), m_caption(caption) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 1, 3, 1);
    layout->addWidget(m_text);
    setAlignment(MitteMitte);
}

void Panel3D::setCaption(const QString& caption) {
    m_caption = caption;
    textZeigen();
}

void Panel3D::setGekuerzt(bool gekuerzt) {
    m_gekuerzt = gekuerzt;
    const QSizePolicy::Policy breite = gekuerzt ? QSizePolicy::Ignored : QSizePolicy::Preferred;
    // Ignored keeps the text's own width out of the layout's reckoning, so the text is cut to the
    // room given and does not ask for more.
    m_text->setSizePolicy(breite, m_text->sizePolicy().verticalPolicy());
    setSizePolicy(gekuerzt ? QSizePolicy::Ignored : QSizePolicy::Preferred,
                  sizePolicy().verticalPolicy());
    textZeigen();
}

void Panel3D::resizeEvent(QResizeEvent* ereignis) {
    QFrame::resizeEvent(ereignis);
    if (m_gekuerzt) textZeigen();
}

void Panel3D::textZeigen() {
    if (!m_gekuerzt) {
        m_text->setText(m_caption);
        return;
    }
    const QString gezeigt = m_text->fontMetrics().elidedText(m_caption, Qt::ElideMiddle,
                                                             m_text->contentsRect().width());
    m_text->setText(gezeigt);
    m_text->setToolTip(gezeigt == m_caption ? QString() : m_caption);
}

void Panel3D::setAlignment(int ausrichtung) {
    m_ausrichtung = ausrichtung;
    static const Qt::Alignment waagrecht[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    static const Qt::Alignment senkrecht[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // The quotient picks the column, the remainder the row: 5 gives 5 / 3 = 1, right, and 5 % 3 =
    // 2, bottom.
    if (ausrichtung >= 0 && ausrichtung <= MitteUnten)
        m_text->setAlignment(waagrecht[ausrichtung / 3] | senkrecht[ausrichtung % 3]);
}

QColor Panel3D::hintergrund() const {
    return palette().color(QPalette::Window);
}

void Panel3D::setHintergrund(const QColor& farbe) {
    // An equal colour alone is no reason to return: the palette may hold it while the background
    // is not filled yet.
    if (autoFillBackground() && farbe == hintergrund()) return;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, farbe);
    setPalette(palette);
    setAutoFillBackground(true);
}

#include "moc_panel3d.cpp"
