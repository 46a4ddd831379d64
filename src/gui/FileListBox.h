#pragma once

#include <QListWidget>

namespace orvane::gui {

// The file list (FileListBox1): the compiled scripts of the working
// directory. A click on a file chooses it, also when it is already chosen
// (the script is then listed afresh); moving through the list with the keys
// chooses the file reached.
class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);

    // Fills the list without choosing anything.
    void SetFiles(const std::vector<std::string>& names, int chosen);

signals:
    void Chosen(int row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace orvane::gui
