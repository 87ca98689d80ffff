#pragma once

#include <QTest>
#include <functional>

class QWidget;

// Waits on the real clock for what a thread or a child program does (a line, a file, bytes on a
// line, a state, a count done beside the window), however busy the machine is. The bound is a
// safety stop that only ends the wait for one that hangs; it measures no speed.
namespace echtzeit {

constexpr int sicherheitshalt = 180000; // ms

// Waits until the condition holds, looking again soon and then every 2 ms; whether it does (false
// after the safety stop). The calling thread processes no messages meanwhile unless the
// condition does.
bool abwarten(const std::function<bool()>& bedingung);

// The same, processing the calling thread's messages meanwhile, as QTest::qWaitFor does.
template <typename Bedingung> bool ereignisseAbwarten(Bedingung bedingung) {
    return QTest::qWaitFor(bedingung, sicherheitshalt);
}
bool fensterAktivAbwarten(QWidget* fenster);
bool fensterSichtbarAbwarten(QWidget* fenster);

} // namespace echtzeit
