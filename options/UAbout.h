#pragma once

#include "gui/CentredWindow.h"
#include "gui/Services.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace ruz {

class LanguageTable;

// The About box: the program's identity in fixed English texts and the maker's home page. Only the
// message for a browser that cannot be started comes from `texts`.
class TFAbout : public CentredWindow<QDialog> {
    Q_OBJECT

public:
    TFAbout(const LanguageTable& texts, Services services, QWidget* parent = nullptr);

    void FormShow();
    // Opens the maker's home page; the handler of Label4 and Image2.
    void Label4Click();

    QLabel* Image2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* LbButton1 = nullptr;

protected:
    void prepareShowing() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrangeControls();

    const LanguageTable& texts_;
    Services services_;
};

} // namespace ruz
