/*
 * Implements the scripted dialog service for tests. Answers queued by the script methods wait in a
 * deque as pairs of kind and payload, and each dialog call records itself in shown_ before it
 * takes the front answer. take checks that the front entry is of the dialog's kind, reports an
 * empty script or a mismatch through fail, and turns a queued Cancel into none. The dialog methods
 * then resolve the payload against the list they are given, by row number or by the stored value
 * of a field. Showing and hiding the wait animation only records an event and keeps a nesting
 * depth.
 */
#include "framework/core/scripted_dialogs.h"

#include <QAbstractItemModel>
#include <QtGlobal>
#include <bit>

#include "framework/core/model_roles.h"

namespace vnd::fw {

namespace {

// Names the dialog in failure texts; both wait kinds share one name.
QString kindName(ScriptedDialogs::Kind kind) {
    switch (kind) {
        case ScriptedDialogs::Kind::Message:
            return QStringLiteral("pergunta");
        case ScriptedDialogs::Kind::SearchList:
            return QStringLiteral("lista de pesquisa");
        case ScriptedDialogs::Kind::MultiSelectList:
            return QStringLiteral("lista de seleção");
        case ScriptedDialogs::Kind::Directory:
            return QStringLiteral("escolha de diretório");
        case ScriptedDialogs::Kind::OpenFile:
            return QStringLiteral("abertura de arquivo");
        case ScriptedDialogs::Kind::SaveFile:
            return QStringLiteral("gravação de arquivo");
        case ScriptedDialogs::Kind::ConnectionString:
            return QStringLiteral("string de conexão");
        case ScriptedDialogs::Kind::WaitShown:
        case ScriptedDialogs::Kind::WaitHidden:
            return QStringLiteral("animação de espera");
    }
    return {};
}

// The comparison uses stored values (EditRole), not the displayed text, so scripts must give
// values as they are stored.
QString cellText(const QAbstractItemModel& list, int row, int column) {
    return list.index(row, column).data(Qt::EditRole).toString();
}

}  // namespace

// With no handler, fail ends the program through qFatal.
ScriptedDialogs::ScriptedDialogs(FailureHandler onFailure) : onFailure_(std::move(onFailure)) {}

void ScriptedDialogs::answerMessage(ModalResult result) {
    script_.push_back({Kind::Message, result});
}

void ScriptedDialogs::pickRow(const QString& field, const QString& value) {
    script_.push_back({Kind::SearchList, RowByValue{field, value}});
}

void ScriptedDialogs::pickRowAt(int row) { script_.push_back({Kind::SearchList, row}); }

void ScriptedDialogs::markRows(const QString& field, const QStringList& values) {
    script_.push_back({Kind::MultiSelectList, RowsByValue{field, values}});
}

void ScriptedDialogs::answerDirectory(const QString& directory) {
    script_.push_back({Kind::Directory, directory});
}

void ScriptedDialogs::answerOpenFile(const QString& path) {
    script_.push_back({Kind::OpenFile, path});
}

void ScriptedDialogs::answerSaveFile(const QString& path) {
    script_.push_back({Kind::SaveFile, path});
}

void ScriptedDialogs::answerConnectionString(const QString& connectionString) {
    script_.push_back({Kind::ConnectionString, connectionString});
}

// A queued Cancel makes take return none without any failure, so the dialog answers as if the user
// had cancelled.
void ScriptedDialogs::cancel(Kind kind) { script_.push_back({kind, Cancel{}}); }

QStringList ScriptedDialogs::messages() const {
    QStringList texts;
    for (const Shown& event : shown_) {
        if (event.kind == Kind::Message) texts << event.text;
    }
    return texts;
}

std::vector<int> ScriptedDialogs::waitKinds() const {
    std::vector<int> kinds;
    for (const Shown& event : shown_) {
        if (event.kind == Kind::WaitShown) kinds.push_back(event.waitKind);
    }
    return kinds;
}

// qFatal aborts, so when no handler is set nothing after fail runs. With a handler, the calling
// method goes on to its own fallback.
void ScriptedDialogs::fail(const QString& failure) {
    if (onFailure_) {
        onFailure_(failure);
    } else {
        qFatal("%s", qPrintable(failure));
    }
}

// The front entry is removed only when it matches. For example, with [SearchList] queued, a
// question message fails and the SearchList answer stays for the next search list.
std::optional<ScriptedDialogs::Payload> ScriptedDialogs::take(Kind kind, const QString& what) {
    if (script_.empty() || script_.front().kind != kind) {
        fail(QStringLiteral("Diálogo inesperado (%1): %2").arg(kindName(kind), what));
        return std::nullopt;
    }
    // The payload is copied before pop_front, which destroys the front entry.
    Payload payload = script_.front().payload;
    script_.pop_front();
    if (std::holds_alternative<Cancel>(payload)) return std::nullopt;
    return payload;
}

// The dialog is recorded before take, so dialogs that fail still appear in shown(). The only
// payloads queued for these kinds are a QString or a Cancel.
std::optional<QString> ScriptedDialogs::takeText(Kind kind, const QString& what) {
    shown_.push_back({kind, what});
    auto payload = take(kind, what);
    if (!payload) return std::nullopt;
    return std::get<QString>(*payload);
}

ModalResult ScriptedDialogs::message(const QString& text, DialogType type, MessageButtons buttons,
                                     int) {
    shown_.push_back({Kind::Message, text, type});
    // Zero or one button means there is no choice: zero gives mrOk and mbOK alone gives
    // resultOf(mbOK), with the script untouched. mbYes|mbNo has two bits and takes the next
    // Message answer; a failure or a cancel gives mrCancel.
    if (std::popcount(buttons) <= 1) {
        return buttons == 0 ? mrOk : resultOf(MessageButton(buttons));
    }
    auto payload = take(Kind::Message, text);
    return payload ? std::get<ModalResult>(*payload) : mrCancel;
}

std::optional<int> ScriptedDialogs::searchList(const QAbstractItemModel& list, const QString& title,
                                               SearchStyle) {
    shown_.push_back({Kind::SearchList, title});
    auto payload = take(Kind::SearchList, title);
    if (!payload) return std::nullopt;
    // An int comes from pickRowAt and is checked against the list: in a list of 3 rows, row 3
    // fails and returns none.
    if (const int* row = std::get_if<int>(&*payload)) {
        if (*row >= 0 && *row < list.rowCount()) return *row;
        fail(QStringLiteral("A lista \"%1\" não tem a linha %2.").arg(title).arg(*row));
        return std::nullopt;
    }
    // Any other payload here is a RowByValue from pickRow. The first row holding the value wins,
    // and a negative column from fieldColumn skips the search, so that case fails.
    const auto& wanted = std::get<RowByValue>(*payload);
    const int column = fieldColumn(list, wanted.field);
    for (int row = 0; column >= 0 && row < list.rowCount(); ++row) {
        if (cellText(list, row, column) == wanted.value) return row;
    }
    fail(QStringLiteral("A lista \"%1\" não tem %2 = %3.").arg(title, wanted.field, wanted.value));
    return std::nullopt;
}

std::optional<std::vector<int>> ScriptedDialogs::multiSelectList(const QAbstractItemModel& list,
                                                                 const QString& title) {
    shown_.push_back({Kind::MultiSelectList, title});
    auto payload = take(Kind::MultiSelectList, title);
    if (!payload) return std::nullopt;
    // Every row holding a wanted value is marked, in list order. With values {"01","03"} and a
    // column reading "01","02","01", rows 0 and 2 are returned and "03" is reported. Under a
    // handler that returns, the partial rows are still given back.
    const auto& wanted = std::get<RowsByValue>(*payload);
    const int column = fieldColumn(list, wanted.field);
    std::vector<int> rows;
    QStringList found;
    for (int row = 0; column >= 0 && row < list.rowCount(); ++row) {
        const QString value = cellText(list, row, column);
        if (wanted.values.contains(value)) {
            rows.push_back(row);
            found << value;
        }
    }
    for (const QString& value : wanted.values) {
        if (!found.contains(value)) {
            fail(QStringLiteral("A lista \"%1\" não tem %2 = %3.").arg(title, wanted.field, value));
        }
    }
    return rows;
}

std::optional<QString> ScriptedDialogs::chooseDirectory(const QString& title, const QString&) {
    return takeText(Kind::Directory, title);
}

std::optional<QString> ScriptedDialogs::chooseOpenFile(const QString& title, const QString&,
                                                       const QString&) {
    return takeText(Kind::OpenFile, title);
}

std::optional<QString> ScriptedDialogs::chooseSaveFile(const QString& title, const QString&,
                                                       const QString&) {
    return takeText(Kind::SaveFile, title);
}

std::optional<QString> ScriptedDialogs::editConnectionString(const QString& connectionString) {
    return takeText(Kind::ConnectionString, connectionString);
}

// The window is ignored; the depth counts nested shows.
void ScriptedDialogs::show(QWidget*, int kind) {
    shown_.push_back({Kind::WaitShown, QString(), DialogType::Information, kind});
    ++waitDepth_;
}

void ScriptedDialogs::hide() {
    shown_.push_back({Kind::WaitHidden, QString()});
    // An extra hide is recorded but the depth does not drop below zero, so show, hide, hide leaves
    // waitHidden true.
    if (waitDepth_ > 0) --waitDepth_;
}

}  // namespace vnd::fw
