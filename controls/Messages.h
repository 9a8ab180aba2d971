#pragma once

#include <QString>
#include <functional>

class QWidget;

// The program's information messages: a modal box with one OK button, centred on the screen.
// The application's context holds the program's one; tests give it a presenter that records.
class Messages {
public:
    using Presenter = std::function<void(const QString& text)>;

    void information(const QString& text) const;

    // Installs a presenter; an empty one restores the real message box.
    void setPresenter(Presenter presenter);

    // The window a message belongs to: the open modal window, else the active window, else the
    // program's visible window; the box is modal over it and the manager keeps it in front of it.
    static QWidget* owner();

private:
    Presenter m_presenter;
};
