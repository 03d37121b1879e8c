/*
 * Sleeps on the underlying clock, then processes pending events, leaving clicks and keys queued
 * when input is Exclude.
 */
#include "platform/QtEventClock.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace ruz {

void QtEventClock::sleepMs(unsigned ms) {
    base_.sleepMs(ms);
    QCoreApplication::processEvents(input_ == Input::Accept ? QEventLoop::AllEvents
                                                            : QEventLoop::ExcludeUserInputEvents);
}

} // namespace ruz
