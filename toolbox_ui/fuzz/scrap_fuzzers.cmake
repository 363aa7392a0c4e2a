# The scrap contents search (contents read back from the scrap file) and stored style scraps
# applied to a styled TextEdit record.
tolka_fuzzer(scrap_fuzzer scrap_fuzzer.cpp tolka_toolbox_ui tolka_graphics tolka_memory_resources)
