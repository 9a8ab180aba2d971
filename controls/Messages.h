#pragma once

#include <QString>
#include <functional>

class QWidget;

// The program's information messages: a modal box with one OK button, centred on the screen.
// Tests replace the presenter to record them instead.
namespace Messages {

using Presenter = std::function<void(const QString& text)>;

void information(const QString& text);

// The window a message belongs to: the open modal window, else the active window, else the
// program's visible window; the box is modal over it and the manager keeps it in front of it.
QWidget* owner();

// Installs a presenter; an empty one restores the real message box.
void setPresenter(Presenter presenter);

} // namespace Messages
