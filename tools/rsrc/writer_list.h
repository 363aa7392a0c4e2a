// One line per template writer: TOLKA_RSRC_WRITER(resource type, function). The function lives in its
// own file. Included by writer_registry.cpp only; no include guard on purpose.
TOLKA_RSRC_WRITER("STR#", WriteStringList)
TOLKA_RSRC_WRITER("MENU", WriteMenu)
TOLKA_RSRC_WRITER("MBAR", WriteMenuBar)
TOLKA_RSRC_WRITER("WIND", WriteWindowTemplate)
TOLKA_RSRC_WRITER("DLOG", WriteDialogTemplate)
TOLKA_RSRC_WRITER("ALRT", WriteAlertTemplate)
TOLKA_RSRC_WRITER("DITL", WriteItemList)
TOLKA_RSRC_WRITER("CNTL", WriteControlTemplate)
TOLKA_RSRC_WRITER("CURS", WriteCursor)
TOLKA_RSRC_WRITER("snd ", WriteSound)
TOLKA_RSRC_WRITER("wicn", WriteWindowIconId)
TOLKA_RSRC_WRITER("wcic", WriteWindowIconId)
