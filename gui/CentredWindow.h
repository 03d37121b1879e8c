#pragma once

#include "gui/WindowLook.h"

#include <QShowEvent>

namespace ruz {

// A window that is centred on its screen at every showing, after prepareShowing() has readied it
// (which may change its size). A window restored from the task bar stays where it is and is not
// prepared again.
template <class Window> class CentredWindow : public Window {
public:
    using Window::Window;

protected:
    virtual void prepareShowing() {}

    void showEvent(QShowEvent* event) override {
        Window::showEvent(event);
        if (event->spontaneous())
            return;
        prepareShowing();
        CentreOnScreen(*this);
    }
};

} // namespace ruz
