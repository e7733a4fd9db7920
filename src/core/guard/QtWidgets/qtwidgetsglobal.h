// Found before Qt's own header when the core library is compiled: every Qt Widgets
// header includes it, so a widget in the core stops the build here.
#error "quillery_core must not use Qt Widgets; widgets belong in src/gui"
