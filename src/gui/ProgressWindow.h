#pragma once

#include <QDialog>

#include <cstddef>

class QLabel;
class QProgressBar;
class QPushButton;

namespace orvane::gui {

// The progress window (TForm3) of the batch commands: a status line, a step
// line repainted for every file, and an OK button that stays hidden until
// the first batch has ended. OK or Esc hide it and enable the main window.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* mainWindow);

    void ShowCentred();
    void SetStatusLine(const QString& text);
    // A batch of `steps` files begins; each non-empty step line advances the bar.
    void BeginBatch(std::size_t steps);
    void SetStepLine(const QString& text);
    // The batch is over: the bar says how many files were written.
    void ShowFilesWritten(std::size_t files);
    void ShowOk();

    QLabel* Label2() const { return label2_; }
    QLabel* Label1() const { return label1_; }
    QPushButton* Button1() const { return button1_; }

    void Button1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* mainWindow_;
    QLabel* label2_;
    QLabel* label1_;
    QPushButton* button1_;
    QProgressBar* bar_;
    QLabel* filesWritten_;
};

}  // namespace orvane::gui
