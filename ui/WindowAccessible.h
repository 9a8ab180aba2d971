#pragma once

class QWidget;

// How assistive tools see the main window and the About box: the window as a frame named by its
// title, its panels as panes, its labels read by their text and hidden while a panel covers them.
namespace WindowAccessible {

// Installs, once, the factory for the windows' plain widgets.
void install();

// Tells assistive tools that the widget's text changed to something the user must hear now.
void announce(QWidget* widget);

} // namespace WindowAccessible
