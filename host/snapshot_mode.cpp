/*
 * Runs the unattended picture pass. It installs dialogs that record instead of waiting, opens the
 * main screen maximised and pictures its pages, then pictures the parameter report and its
 * layouts. One UnattendedDialogs serves every step. Each takeProblems call drains what was
 * recorded since the previous call, so a problem is charged to the page opened just before it.
 * Written files go to standard output and failures to standard error, and any failure makes the
 * exit status 1.
 */
#include "host/snapshot_mode.h"

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QTimer>
#include <iostream>
#include <memory>
#include <utility>

#include "framework/core/scripted_dialogs.h"
#include "framework/screens/dados_ger_rel.h"
#include "host/host_main_window.h"
#include "host/report_pictures.h"
#include "host/screen_pictures.h"

namespace vnd::host {
namespace {

// Dialogs that nobody answers: messages are recorded, questions and choosers fail the page.
class UnattendedDialogs : public fw::ScriptedDialogs {
public:
    UnattendedDialogs()
        : fw::ScriptedDialogs([this](const QString& failure) { unanswered_.append(failure); }) {}

    // Texts of the error and warning messages and of the unanswered dialogs since the last
    // call.
    QStringList takeProblems();

private:
    QStringList unanswered_;
};

QStringList UnattendedDialogs::takeProblems() {
    QStringList problems = std::exchange(unanswered_, {});
    for (const Shown& entry : shown()) {
        // Only error and warning messages count; other entries are dropped when the record is
        // cleared.
        const bool isMessage = entry.kind == Kind::Message;
        if (isMessage &&
            (entry.type == fw::DialogType::Error || entry.type == fw::DialogType::Warning)) {
            problems.append(entry.text);
        }
    }
    clearRecord();
    return problems;
}

void report(const QStringList& lines, std::ostream& out) {
    for (const QString& line : lines) out << line.toStdString() << '\n';
}

// The parameter report opened as the main screen's print button opens it, its pictures taken
// once its modal screen shows, and then closed.
PicturesResult pictureParameterReport(HostMainWindow& window, const QDir& directory,
                                      UnattendedDialogs& dialogs) {
    PicturesResult result;
    bool opened = false;
    // The report screen is modal, so its pictures are taken from a timer that fires inside its
    // event loop. Every 50 ms the timer looks for the report screen, and reject closes it so that
    // openParameterReport can return.
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* screen = qobject_cast<fw::TfrmDadosGerRel*>(QApplication::activeModalWidget());
        if (screen == nullptr) return;
        poll.stop();
        opened = true;
        result =
            writeReportPictures(*screen, directory, [&dialogs] { return dialogs.takeProblems(); });
        screen->reject();
    });
    poll.start();
    window.openParameterReport();
    // Stops the timer when the report never opened, for example because an error ended the open.
    poll.stop();
    if (!opened) {
        const QStringList problems = dialogs.takeProblems();
        result.failures.append(
            problems.isEmpty() ? QStringList{QStringLiteral("O relatório de parâmetros não abriu.")}
                               : problems);
    }
    return result;
}

}  // namespace

int runSnapshot(HostMainWindow& window, const QString& directory) {
    if (!QDir().mkpath(directory)) {
        std::cerr << "vnd-host: não foi possível criar a pasta " << directory.toStdString() << '\n';
        return 1;
    }
    auto dialogs = std::make_shared<UnattendedDialogs>();
    fw::setDialogs(dialogs);
    fw::setWaitAnimation(dialogs);
    window.resize(1366, 768);
    window.show();
    QApplication::processEvents();
    QMdiSubWindow* sub = window.openSalesParameters();
    // Taken now, so problems from opening the main screen are not charged to its first page.
    QStringList problems = dialogs->takeProblems();
    if (!sub) {
        report(problems.isEmpty() ? QStringList{QStringLiteral("A tela principal não abriu.")}
                                  : problems,
               std::cerr);
        return 1;
    }
    sub->showMaximized();
    QApplication::processEvents();
    const PicturesResult result = writeScreenPictures(
        *sub->widget(), QDir(directory), [&dialogs] { return dialogs->takeProblems(); });
    const PicturesResult reportResult = pictureParameterReport(window, QDir(directory), *dialogs);
    report(result.written + reportResult.written, std::cout);
    const QStringList failures = problems + result.failures + reportResult.failures;
    report(failures, std::cerr);
    return failures.isEmpty() ? 0 : 1;
}

}  // namespace vnd::host
