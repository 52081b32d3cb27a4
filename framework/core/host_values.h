#pragma once
// Values of the logged-in host: who works, on which branch, where the application server and
// the host's database are, the edit masks of hierarchical codes and the cipher key. The host
// fills them once at start-up; the module and the framework read them through hostValues().

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

#include "framework/core/code_picture.h"

class QMdiArea;

namespace vnd::fw {

struct HostValues {
    QString operatorCode;       // Operador
    QString operatorName;       // NomeOperador
    QString workstation;        // this computer's host name, declared with every remote call
    QString branchCode;         // FiliProc
    QString branchName;         // NomeFiliProc
    bool branchLocked = false;  // ModuFili: the operator works on branchCode only

    QString serverHost;    // WebURL; "https://HOST" for a server reached over TLS
    int serverPort = 0;    // WebPort
    QString serverToken;   // bearer token sent with every remote call
    QString serverCaFile;  // PEM file of the authorities trusted for https (empty: the system's)

    // The host's own database, read by lookup queries: "sqlite:PATH" or "postgresql://...".
    QString databaseUrl;

    // Folder of the report definition files ("<report code>.json"), read and written by the
    // report screens.
    QString reportDirectory;

    // Key material of the text cipher, from the host configuration.
    QByteArray cipherKey;

    // Edit masks of hierarchical codes by kind (0 = product tree code). The default product
    // tree has a department (1 digit), a section (2) and the product (2).
    std::map<int, QString> codePictures{{0, QStringLiteral("9.99.99;0; ")}};

    // Refreshes the host's local cache of the named tables; unset when the host keeps none.
    std::function<void(const QStringList& tables)> refreshLocalCache;
};

const HostValues& hostValues();
void setHostValues(HostValues values);

QString Operador();
QString NomeOperador();
QString FiliProc();
QString NomeFiliProc();
bool ModuFili();
QString WebURL();
int WebPort();

// Edit mask of a hierarchical code; empty when the host defines none for the kind.
QString DBPict(int kind);
// The same mask read as levels (GetTtNiveis, TamAcNivel).
CodePicture DBPictObj(int kind);

// Asks the host to reload its local copies of the named tables.
void AtualizaLocalCache(const QStringList& tables);

// The MDI area of the host's main window, into which the module opens its non-modal screens
// as child windows. Kept apart from the login values because it is a live window: it reads
// null when the host has none (the screens then open as top-level windows) or once the area
// is destroyed.
QMdiArea* HostMdiArea();
void setHostMdiArea(QMdiArea* area);

}  // namespace vnd::fw
