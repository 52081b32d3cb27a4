# Precompiled headers. Qt Widgets, GoogleTest and simdjson cost more to parse than most of our
# own source files; a target that lists them here parses them once instead of once per file.
# Targets of one family (the framework parts, the screen folders, the test programs of one
# folder) compile with the same flags and share the first one's precompiled header. CMake
# compiles its users with -Winvalid-pch, an error here: a precompiled header the compiler cannot
# use (after a change of flags, say) stops the build instead of slowing it silently.
set(VND_PCH_STANDARD
  <algorithm> <functional> <map> <memory> <optional> <stdexcept> <string> <string_view>
  <utility> <vector>)
set(VND_PCH_QT_WIDGETS
  <QAbstractItemModel> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHBoxLayout>
  <QKeyEvent> <QLabel> <QLineEdit> <QObject> <QPlainTextEdit> <QPointer> <QString>
  <QStringList> <QTabWidget> <QToolButton> <QVBoxLayout> <QWidget>)
set(VND_PCH_TESTS <gtest/gtest.h>)

# vnd_share_precompiled_headers(TARGETS <first> <other>... HEADERS <header>...): the first
# target precompiles the headers, the others reuse its precompiled header. No targets, nothing.
function(vnd_share_precompiled_headers)
  cmake_parse_arguments(ARG "" "" "TARGETS;HEADERS" ${ARGN})
  if(NOT ARG_TARGETS)
    return()
  endif()
  list(POP_FRONT ARG_TARGETS owner)
  target_precompile_headers(${owner} PRIVATE ${ARG_HEADERS})
  foreach(target IN LISTS ARG_TARGETS)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endforeach()
endfunction()
