/*
 * Builds the About box: arrangeControls lays out the logo, fixed English labels and the OK button
 * once at construction, and FormShow fills the value labels each time the window is about to show,
 * since prepareShowing calls it. The link label and the logo both send mouse releases through
 * eventFilter to Label4Click, which opens the maker's home page with OpenWebAddress.
 */
#include "options/UAbout.h"

#include "BuildConfig.h"
#include "app/ProgramIdentity.h"
#include "gui/Widgets.h"
#include "gui/WindowLook.h"
#include "options/VersionCheck.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace ruz {
namespace {

// The window's client size in pixels; FormShow applies it again after the value labels resize, so
// the window keeps this size whatever those texts need.
constexpr int ClientWidth = 406;
constexpr int ClientHeight = 148;

// Fixed English texts.
QLabel* makeLabel(QWidget* parent, const char* name, const char* text, QPoint place) {
    // MakeLabel places the label at the given point; the text is read as UTF-8.
    QLabel* label = MakeLabel(parent, name, place);
    label->setText(QString::fromUtf8(text));
    return label;
}

} // namespace

TFAbout::TFAbout(const LanguageTable& texts, Services services, QWidget* parent)
    : CentredWindow(parent), texts_(texts), services_(services) {
    arrangeControls();
}

void TFAbout::arrangeControls() {
    setObjectName("TFAbout");
    // CustomizeWindowHint drops the default decorations, leaving only a title bar and a close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle("About...");
    setFont(QFont("Verdana", 8));
    setFixedSize(ClientWidth, ClientHeight);

    // With scaled contents the logo fills the 81 by 81 box whatever the picture's own size.
    Image2 = MakeSized<QLabel>(this, "Image2", {10, 10, 81, 81});
    Image2->setScaledContents(true);
    // The maker's mark, drawn at build time by ruz-flaggen and compiled in as a resource.
    Image2->setPixmap(QPixmap(":/ruzovuredu/Logo.png"));

    Label1 = makeLabel(this, "Label1", "Software Ruzovuredu ", {104, 8});
    QFont title = Label1->font();
    title.setBold(true);
    title.setPointSize(11);
    Label1->setFont(title);
    Label2 = makeLabel(this, "Label2", "", {104, 32});
    Label6 = makeLabel(this, "Label6", "Software Code : ", {104, 54});
    Label9 = makeLabel(this, "Label9", "", {214, 54});
    Label3 = makeLabel(this, "Label3", "Version :", {104, 72});
    Label10 = makeLabel(this, "Label10", "", {214, 72});
    Label8 = makeLabel(this, "Label8", "Document Code :", {104, 90});
    Label12 = makeLabel(this, "Label12", "", {214, 90});

    // Label4 shows the server's name styled as a link (underlined, blue), but it is a plain label:
    // its clicks arrive only through the event filter installed below.
    Label4 = makeLabel(this, "Label4", build::MakerWebServer, {10, 118});
    QFont link = Label4->font();
    link.setUnderline(true);
    Label4->setFont(link);
    QPalette blue = Label4->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label4->setPalette(blue);
    // Both the link and the logo get a pointing-hand cursor and this dialog as event filter, so a
    // click on either opens the home page.
    for (QLabel* control : {Label4, Image2}) {
        control->setCursor(Qt::PointingHandCursor);
        control->installEventFilter(this);
    }

    LbButton1 = MakeSized<QPushButton>(this, "LbButton1", {316, 112, 80, 26});
    LbButton1->setText("OK");
    connect(LbButton1, &QPushButton::clicked, this, &QDialog::accept);

    // No layout manages these labels, so each is sized to its text here; Image2 keeps its fixed
    // box.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label != Image2)
            label->adjustSize();
    }
}

void TFAbout::FormShow() {
    Label2->setText(QString::fromStdString(MakeProgramIdentity().SW_Desc));
    Label9->setText("KT40820");
    Label10->setText(OwnVersion);
    Label12->setText("KM40820");
    for (QLabel* value : {Label2, Label9, Label10, Label12})
        value->adjustSize();
    setFixedSize(ClientWidth, ClientHeight);
}

void TFAbout::Label4Click() {
    OpenWebAddress(services_, texts_, MakerHomePage(MakerServerUrl()));
}

// A release of any mouse button on the link or the logo opens the page and is consumed; every
// other event goes on to the base filter.
bool TFAbout::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Label4 || watched == Image2) && event->type() == QEvent::MouseButtonRelease) {
        Label4Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace ruz
