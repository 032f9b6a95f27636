// The real Qt shell and desktop, with the program's folder moved to a fresh
// temporary one so view tests never read or write a settings file beside the
// test binary.
#pragma once

#include <QCoreApplication>
#include <QEvent>

#include "TempDir.h"
#include "platform/QtDesktop.h"
#include "platform/QtShell.h"

namespace qm {

class ViewShell : public QtShell {
  public:
    using QtShell::QtShell;
    // Windows closed during the test are deleted before the shell goes, so no
    // later test's input can reach a view of a dead shell.
    ~ViewShell() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

class ViewDesktop : public QtDesktop {
  public:
    TempDir dir;
    std::string ProgramFolder() override { return dir.Str(); }
};

}  // namespace qm
