/*
 * Parses "KEY|text" tables into a hash keyed by the upper-case key and looks texts up for the
 * screens. load gathers one table's lines in a separate hash and merges them only after every line
 * has passed, so a bad table adds nothing.
 */
#include "framework/core/messages.h"

#include <QFile>
#include <stdexcept>

#include "framework/core/dialogs.h"

namespace vnd::fw {

namespace {

std::runtime_error tableError(const QString& text) {
    return std::runtime_error(text.toStdString());
}

}  // namespace

TMessages::TMessages(const QString& table) { load(table); }

TMessages TMessages::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw tableError(QStringLiteral("Não foi possível ler a tabela de mensagens %1: %2")
                             .arg(path, file.errorString()));
    }
    return TMessages(QString::fromUtf8(file.readAll()));
}

void TMessages::load(const QString& table) {
    QHash<QString, QString> added;
    // A trailing "\r" is dropped from each line, so "\n" and "\r\n" endings read the same. Line
    // numbers in the errors count from 1.
    const QStringList lines = table.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        // Only the first bar splits the line: "SAVE|a|b" gives the key SAVE and the text "a|b".
        // The key is trimmed and upper-cased; the text is kept exactly as written.
        const qsizetype bar = line.indexOf(u'|');
        const QString key = line.left(bar).trimmed().toUpper();
        // left(-1) returns the whole line, so the bar is checked on its own; "|text" fails on its
        // empty key.
        if (bar < 0 || key.isEmpty()) {
            throw tableError(
                QStringLiteral("Linha %1 da tabela de mensagens sem chave e texto: \"%2\"")
                    .arg(i + 1)
                    .arg(line));
        }
        // A key is checked against the keys already loaded and against the earlier lines of this
        // same table.
        if (texts_.contains(key) || added.contains(key)) {
            throw tableError(QStringLiteral("Linha %1 da tabela de mensagens repete a chave %2.")
                                 .arg(i + 1)
                                 .arg(key));
        }
        added.insert(key, line.mid(bar + 1));
    }
    texts_.insert(added);
}

bool TMessages::contains(const QString& key) const { return texts_.contains(key.toUpper()); }

void TMessages::requireKey(const QString& key) const {
    if (!contains(key)) {
        throw std::logic_error("Chave de mensagem desconhecida: " + key.toStdString());
    }
}

QString TMessages::Msg(const QString& key) const {
    const auto found = texts_.constFind(key.toUpper());
    // requireKey throws here, so the end iterator is never dereferenced.
    if (found == texts_.constEnd()) requireKey(key);
    return *found;
}

ModalResult TMessages::ShowMsg(const QString& key, DialogType type, int helpContext,
                               MessageButtons buttons) const {
    // The text is looked up before any dialog, so an unknown key throws and no dialog opens.
    return dialogs().message(Msg(key), type, buttons, helpContext);
}

}  // namespace vnd::fw
