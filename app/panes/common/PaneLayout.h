#pragma once
// The layout of a side pane that hosts one page: the button-face background
// and the page at the margins of the application's side-pane layout.
class QVBoxLayout;
class QWidget;

QVBoxLayout* MakePaneLayout(QWidget* pane);
