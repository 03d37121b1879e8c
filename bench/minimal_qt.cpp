// The floor the configurator's start-up is measured against: one window whose label and button
// measure their texts, as every window of the configurator does, quitting as soon as the event
// loop is first idle. Built twice: plain, and (RUZ_BENCH_PROGRAM_LIBRARIES) linked with the
// libraries the configurator links, each kept by a call the linker cannot drop.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#ifdef RUZ_BENCH_PROGRAM_LIBRARIES
#include <curl/curl.h>
#include <pugixml.hpp>
#endif

namespace {

// The libraries' load cost alone: a version query and an empty document, neither doing work. Their
// results decide the exit status, so neither call can be left out.
bool touchProgramLibraries() {
#ifdef RUZ_BENCH_PROGRAM_LIBRARIES
    const pugi::xml_document document;
    return curl_version_info(CURLVERSION_NOW) != nullptr && !document.first_child();
#else
    return true;
#endif
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(694, 352);
    auto* label = new QLabel("Create New Configuration", &window);
    label->move(16, 16);
    label->adjustSize();
    auto* button = new QPushButton("Open Configuration", &window);
    button->setGeometry(16, 48, 170, 36);
    window.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    const int status = app.exec();
    return touchProgramLibraries() ? status : 1;
}
