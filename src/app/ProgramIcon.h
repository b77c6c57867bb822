#pragma once
// The program's icon and the name of its desktop entry, which the desktop matches to find the icon
// and the name shown in task bars (packaging/orvalog.desktop).

#include <QIcon>

/// The desktop entry's file name without ".desktop", as QGuiApplication::setDesktopFileName takes it.
inline constexpr char kDesktopFileName[] = "orvalog";

/// The program's icon from the pictures built into it (64 and 128 pixels).
QIcon programIcon();
