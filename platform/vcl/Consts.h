/*
 * Collects the German message texts as constants that any source can include, since inline gives
 * each a single definition across the program. Letters outside ASCII are written as single-byte
 * escapes in the Western Windows code page, so the texts do not depend on the encoding of the
 * source file and are not UTF-8. Texts with %s or %d are format strings, and the caller must pass
 * arguments of matching number, type and order.
 */
#pragma once
// The forms library's own texts, in the language of the platform it stands in for.

namespace w9x::vcl {

// The literal is split after the escape because a hex escape takes in every hex digit that
// follows: unsplit, the "e" of "erhalb" would become part of the character code.
inline constexpr const char* SListIndexError = "Listenindex au\xDF" "erhalb des zul\xE4" "ssigen Bereichs";
inline constexpr const char* SDuplicateString = "Stringliste erlaubt keine Duplikate";
inline constexpr const char* SSortedListError = "Operation bei sortierten Stringlisten nicht erlaubt";
inline constexpr const char* SInsertLineError = "Kann Zeile nicht einf\xFC" "gen";
inline constexpr const char* SResNotFound = "Ressource %s nicht gefunden";
inline constexpr const char* SReadError = "Fehler beim Lesen des Streams";
inline constexpr const char* SWriteError = "Fehler beim Schreiben des Streams";
inline constexpr const char* SInvalidImage = "Ung\xFC" "ltiges Stream-Format";
inline constexpr const char* SInvalidPropertyValue = "Ung\xFC" "ltiger Eigenschaftswert";
inline constexpr const char* SUnknownProperty = "Eigenschaft %s existiert nicht";
inline constexpr const char* SClassNotFound = "Klasse %s nicht gefunden";
inline constexpr const char* SMethodNotFound = "Methode %s nicht gefunden";
// Takes two strings, the method first and the event second.
inline constexpr const char* SWrongHandler = "Methode %s passt nicht zum Ereignis %s";
inline constexpr const char* SInvalidReference = "Komponente %s nicht gefunden";
inline constexpr const char* SDuplicateName = "Eine Komponente mit der Bezeichnung %s existiert bereits";
inline constexpr const char* SInvalidName = "''%s'' ist kein g\xFC" "ltiger Komponentenname";
inline constexpr const char* SParentRequired = "Element '%s' hat kein \xFC" "bergeordnetes Fenster";
inline constexpr const char* SCannotFocus =
    "Ein deaktiviertes oder unsichtbares Fenster kann nicht den Fokus erhalten";
inline constexpr const char* SVisibleChanged = "Eigenschaft Visible kann in OnShow oder OnHide nicht ver\xE4" "ndert werden";
inline constexpr const char* SCannotShowModal = "Aus einem sichtbaren Fenster kann kein modales gemacht werden";
inline constexpr const char* SWindowCreate = "Fehler beim Erzeugen des Fensters";
// Takes an integer, unlike the other format strings here, which take text.
inline constexpr const char* SInOutError = "E/A-Fehler %d";
inline constexpr const char* SFileNotFound = "Datei nicht gefunden";
inline constexpr const char* SInvalidFilename = "Ung\xFC" "ltiger Dateiname";
inline constexpr const char* SAccessDenied = "Zugriff verweigert";
inline constexpr const char* SNotReady = "Laufwerk nicht bereit";
inline constexpr const char* SDefaultTitle = "Fehler";

}  // namespace w9x::vcl
