#pragma once
// The desktop's own file dialog, through the XDG desktop portal: what a
// Wayland or sandboxed desktop offers, and what GNOME and KDE show as
// theirs. Used when the session is a desktop's (XDG_CURRENT_DESKTOP) with a
// portal on its bus; else the caller falls back to Qt's own dialog.

#include <QString>
#include <optional>

class QWidget;

namespace corvane::qt {

// Whether this session offers the portal's file chooser.
bool PortalOffered();

// The portal's choice of one file to open, under `title`, starting in
// `folder` (empty: the portal's choice): the file, std::nullopt when
// cancelled; the outer nullopt when the portal could not be asked.
// With a `name` to save as, the portal's choice of where to save instead
// (the portal asks before a file is replaced).
std::optional<std::optional<QString>> AskThePortal(QWidget* parent, const QString& title, const QString& folder,
                                                   const QString& name = {});

}  // namespace corvane::qt
