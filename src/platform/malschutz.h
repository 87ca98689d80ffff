#pragma once

#include <QString>
#include <functional>

// No box opens while a paint, or a model's answer to its view, is on the stack: the box's own
// event loop would run inside the paint, and every further paint that meets the same cause would
// open another box over it. What goes wrong there is told once the event loop is back, and the
// same cause once.
namespace malschutz {

// While one lives, a paint runs on this thread.
class Malen {
public:
    Malen();
    ~Malen();
    Malen(const Malen&) = delete;
    Malen& operator=(const Malen&) = delete;
};
// Whether a paint is on this thread's stack.
bool malt();

// Marks the cause of the key told for the rest of the run: true the first time, then false.
bool erstmals(const QString& schluessel);

// Runs `zeigen` once the event loop is back, outside every paint and handler running now.
void nachher(std::function<void()> zeigen);

} // namespace malschutz
