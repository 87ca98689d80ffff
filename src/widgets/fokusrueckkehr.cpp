#include "widgets/fokusrueckkehr.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace {

// One refusal at a time: its message is modal.
QPointer<QWidget> rueckkehr;
// What waits for the refusal under way to end.
QList<std::pair<QPointer<QObject>, std::function<void()>>> wartend;

// The wheel notch over a control that takes the focus by the wheel (a combo) left the refused
// field: the refusal was its answer, and the control does not turn after it.
class Radsperre : public QObject {
protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        return ereignis->type() == QEvent::Wheel && rueckkehr && objekt->isWidgetType();
    }
};

void wartendeAusfuehren() {
    for (const auto& [kontext, arbeit] : std::exchange(wartend, {}))
        if (kontext) arbeit();
}

} // namespace

namespace fokusrueckkehr {

void ablehnen(QWidget* feld, const std::function<void()>& melden,
              std::function<void()> angekommen) {
    static Radsperre* const radsperre = [] {
        auto* sperre = new Radsperre;
        sperre->setParent(qApp);
        qApp->installEventFilter(sperre);
        return sperre;
    }();
    Q_UNUSED(radsperre);
    rueckkehr = feld;
    // A message that fails leaves no refusal under way.
    auto aufheben = qScopeGuard([] {
        rueckkehr = nullptr;
        wartendeAusfuehren();
    });
    melden();
    aufheben.dismiss();
    QTimer::singleShot(0, feld, [feld, angekommen = std::move(angekommen)] {
        feld->setFocus(Qt::OtherFocusReason);
        if (rueckkehr == feld) rueckkehr = nullptr;
        if (angekommen) angekommen();
        if (!rueckkehr) wartendeAusfuehren();
    });
}

QWidget* ziel() {
    return rueckkehr;
}

void danach(QObject* kontext, std::function<void()> arbeit) {
    if (!rueckkehr) {
        arbeit();
        return;
    }
    wartend.append({kontext, std::move(arbeit)});
}

} // namespace fokusrueckkehr
