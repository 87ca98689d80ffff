#include "widgets/rollbalkenstil.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>

namespace {

// Lines per band: the engine parts a fill of 96 lines or more, and each band draws the whole bar
// clipped to it, so the fewer the bands, the less the work.
constexpr int streifenhoehe = 95;

// The picture the painter draws on, where a band can be put as drawn: a raster image in whole
// pixels, without a scale, a transparency or a blending of its own.
const QImage* rasterbild(const QPainter* maler) {
    const QPaintEngine* engine = maler->paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster) return nullptr;
    const QPaintDevice* geraet = engine->paintDevice();
    if (geraet == nullptr || geraet->devType() != QInternal::Image) return nullptr;
    const auto* bild = static_cast<const QImage*>(geraet);
    const bool schlicht = bild->devicePixelRatio() == 1.0 &&
                          maler->worldTransform().type() <= QTransform::TxTranslate &&
                          maler->opacity() == 1.0 &&
                          maler->compositionMode() == QPainter::CompositionMode_SourceOver;
    return schlicht ? bild : nullptr;
}

} // namespace

void Rollbalkenstil::drawComplexControl(ComplexControl steuerung, const QStyleOptionComplex* option,
                                        QPainter* maler, const QWidget* widget) const {
    const QImage* ziel = steuerung == CC_ScrollBar && option != nullptr && maler != nullptr &&
                                 option->rect.height() > streifenhoehe
                             ? rasterbild(maler)
                             : nullptr;
    if (ziel == nullptr) {
        QProxyStyle::drawComplexControl(steuerung, option, maler, widget);
        return;
    }
    const QRect& feld = option->rect;
    QImage streifen(feld.width(), streifenhoehe, ziel->format());
    for (int oben = feld.top(); oben <= feld.bottom(); oben += streifenhoehe) {
        // What shows behind the bar where the style leaves a pixel (it leaves none here).
        streifen.fill(option->palette.window().color());
        {
            QPainter bandmaler(&streifen);
            bandmaler.translate(-feld.left(), -oben);
            QProxyStyle::drawComplexControl(steuerung, option, &bandmaler, widget);
        }
        maler->drawImage(QPoint(feld.left(), oben), streifen,
                         QRect(0, 0, feld.width(), qMin(streifenhoehe, feld.bottom() + 1 - oben)));
    }
}
