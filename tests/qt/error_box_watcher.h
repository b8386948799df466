// Answers the menu's modal error boxes without blocking the test, and remembers what they said.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <vector>

struct Seen_Error_Box {
    QString text;
    QString caption;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    // The window the box belongs to, which the window manager takes it as a transient of.
    const QWidget* owner;
};

class Error_Box_Watcher {
public:
    // Watches from construction on: a box shown while the watcher lives is dismissed with its OK
    // button from inside the box's own event loop, so the call that showed it returns.
    Error_Box_Watcher();

    const std::vector<Seen_Error_Box>& Seen() const { return seen_; }
    QStringList Texts() const;

private:
    void Answer_Open_Box();

    QTimer poll_;
    std::vector<Seen_Error_Box> seen_;
};
