#include "tests/support/screen_fixture.h"

#include <QApplication>
#include <cstdlib>

#include "framework/core/dialogs.h"
#include "framework/core/wait_animation.h"

namespace vnd::testing {
namespace {

// One application per test program, made on first use; screens run offscreen. It is never
// destroyed: destroyed among the static objects at exit, it would find parts of Qt's own
// state gone already.
void ensureApplication() {
    if (QApplication::instance()) return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "vnd-screen-test";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    Q_UNUSED(application);
}

}  // namespace

ScreenFixture::ScreenFixture()
    : dialogs(std::make_shared<fw::ScriptedDialogs>(
          [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); })) {
    ensureApplication();
    previousDialogs_ = fw::setDialogs(dialogs);
    previousWait_ = fw::setWaitAnimation(dialogs);
    fw::setHostValues(defaultHostValues());
}

ScreenFixture::~ScreenFixture() {
    fw::setDialogs(previousDialogs_);
    fw::setWaitAnimation(previousWait_);
    fw::setHostValues({});
}

fw::HostValues ScreenFixture::defaultHostValues() const {
    fw::HostValues values;
    values.operatorCode = QStringLiteral("ADMIN");
    values.operatorName = QStringLiteral("Administrador");
    values.workstation = QStringLiteral("estacao-teste");
    values.branchCode = QStringLiteral("0001");
    values.branchName = QStringLiteral("MATRIZ");
    values.branchLocked = false;
    values.serverHost = QStringLiteral("127.0.0.1");
    values.serverPort = server.port();
    values.serverToken = QString::fromStdString(server.token());
    values.databaseUrl = QString::fromStdString(server.databaseUrl());
    values.cipherKey = QByteArrayLiteral("chave de teste das telas");
    return values;
}

}  // namespace vnd::testing
