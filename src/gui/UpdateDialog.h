#pragma once

#include <QDialog>

namespace orvane::gui {

class TForm1;

class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(TForm1& mainWindow);
    void Open(int index);

private:
    TForm1& main_;
};

}  // namespace orvane::gui
