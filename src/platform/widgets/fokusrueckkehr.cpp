#include "platform/widgets/fokusrueckkehr.h"

#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

namespace {

// One refusal at a time: its message is modal.
QPointer<QWidget> rueckkehr;

} // namespace

namespace fokusrueckkehr {

void ablehnen(QWidget* feld, const std::function<void()>& melden,
              std::function<void()> angekommen) {
    rueckkehr = feld;
    // A message that fails leaves no refusal under way.
    auto aufheben = qScopeGuard([] { rueckkehr = nullptr; });
    melden();
    aufheben.dismiss();
    QTimer::singleShot(0, feld, [feld, angekommen = std::move(angekommen)] {
        feld->setFocus(Qt::OtherFocusReason);
        if (rueckkehr == feld) rueckkehr = nullptr;
        if (angekommen) angekommen();
    });
}

QWidget* ziel() {
    return rueckkehr;
}

} // namespace fokusrueckkehr
