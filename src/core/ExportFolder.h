#pragma once
#include <QString>

/// Where exported files go unless the operator picks another place: "Orvalog" in the documents folder.
QString exportFolder();
