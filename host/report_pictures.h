#pragma once
// Pictures of a report screen: the screen as it opens ("frmRelParam.png", after its object
// name), then the first page of each layout of its list, painted as the layout prints on A4
// ("frmRelParam-Parametros_da_Filial.png", after the layout's title). The layouts run through
// the screen's own preview button, so they receive the parameters the screen gives them.

#include <QDir>
#include <functional>

#include "host/screen_pictures.h"

namespace vnd::fw {
class TfrmDadosGerRel;
}

namespace vnd::host {

// `problems` returns the errors raised since it was last asked (empty when none); a layout
// whose preview raised one counts as failed.
PicturesResult writeReportPictures(fw::TfrmDadosGerRel& screen, const QDir& directory,
                                   const std::function<QStringList()>& problems);

}  // namespace vnd::host
