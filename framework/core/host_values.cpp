/*
 * Holds the login values and the host's MDI area in two separate function-local statics.
 * setHostValues replaces the whole struct at once, and the short accessors each read one field of
 * it.
 */
#include "framework/core/host_values.h"

#include <QMdiArea>
#include <QPointer>

namespace vnd::fw {

namespace {

HostValues& current() {
    static HostValues values;
    return values;
}

// A QPointer, so the area reads null once the window is destroyed instead of pointing at freed
// memory.
QPointer<QMdiArea>& mdiArea() {
    static QPointer<QMdiArea> area;
    return area;
}

}  // namespace

const HostValues& hostValues() { return current(); }

void setHostValues(HostValues values) { current() = std::move(values); }

QString Operador() { return current().operatorCode; }
QString NomeOperador() { return current().operatorName; }
QString FiliProc() { return current().branchCode; }
QString NomeFiliProc() { return current().branchName; }
bool ModuFili() { return current().branchLocked; }
QString WebURL() { return current().serverHost; }
int WebPort() { return current().serverPort; }

QString DBPict(int kind) {
    const auto& pictures = current().codePictures;
    auto found = pictures.find(kind);
    // A kind with no entry gives an empty mask: with the default values, kind 0 gives "9.99.99;0;
    // " and every other kind "".
    return found == pictures.end() ? QString() : found->second;
}

CodePicture DBPictObj(int kind) { return CodePicture(DBPict(kind)); }

void AtualizaLocalCache(const QStringList& tables) {
    // The callback is optional; when the host set none, the call does nothing.
    if (current().refreshLocalCache) current().refreshLocalCache(tables);
}

QMdiArea* HostMdiArea() { return mdiArea(); }

void setHostMdiArea(QMdiArea* area) { mdiArea() = area; }

}  // namespace vnd::fw
