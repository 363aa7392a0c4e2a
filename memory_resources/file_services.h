// The layer's file services: the three remembered directories (starting, program, system
// files) by working-directory number, opening a file in them in a fixed order, the error-trace
// buffer, and the two disk queries of the file-selection dialogs.
#pragma once

#include <cstdio>
#include <string>

// Directory table indexes.
constexpr short kStartingDirectory = 0;
constexpr short kProgramDirectory = 1;
constexpr short kSystemDirectory = 2;

// Working-directory numbers for the table: a registry of paths, numbered from 1. The File
// Manager emulation turns the same numbers back into paths.
short orva_numero_repertoire(const std::string& path);
// The path of a number, empty when unknown.
std::string orva_chemin_numero(short number);
// The number of directory index 0, 1 or 2 (-1 until the search has run).
short orva_repertoire_table(short index);
void orva_fixe_repertoire_table(short index, short number);

// The current directory, and making one current (false on failure).
std::string orva_repertoire_courant();
bool orva_change_repertoire(const std::string& path);

// Sets up the table when needed, then makes directory index current.
void orva_choisit_repertoire(short index);
// Opens name: index >= 0 in that directory; -1 in the current directory, then 1, then 2. The
// current directory is restored afterwards. Null when it opens nowhere.
std::FILE* orva_ouvre_fichier(const char* name, const char* mode, short index);
// The shared opening rule: names of 80 characters or more fail; an extension is cut to three
// characters. On a case-sensitive file system the lower-case and upper-case spellings of the
// name are tried after the name as given.
std::FILE* orva_ouvre_nom(const char* name, const char* mode);
// The name as it is opened (the extension cut), or empty when it is too long.
std::string orva_nom_effectif(const char* name);

// The error-trace buffer: each line followed by CR LF; written to standard output at exit.
void orva_trace(const char* line);
std::string orva_contenu_trace();
// Writes the buffer character by character to standard output and disposes of it.
void orva_ecrit_trace();

// Disk queries: drive letters in use (position of the highest bit in use, 0 when none) and
// whether drive n (0 = A:) answers.
int orva_nombre_lecteurs();
bool orva_lecteur_repond(int drive);

// Installs orva_ouvre_fichier as the layer's file opener (memory_resources/file_open_hook.h).
void orva_installe_ouverture_fichiers();

// Forgets the table, the registry and the trace (tests).
void orva_oublie_repertoires();
