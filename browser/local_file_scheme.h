#pragma once
// The browser's URL scheme for local files, "invoice-file:". The browser loads local pages
// through it rather than through file:, so that the program, not the engine's guess, settles the
// charset of a page that declares none: each file is answered with its bytes and a content type,
// and an HTML file whose first bytes declare no charset (see declared_charset.h) is answered as
// "text/html;charset=windows-1252". A charset given with the answer outweighs anything the engine
// would guess, so such a page reads as Windows-1252 whatever its bytes; a page that declares its
// charset (a <meta> element, a byte-order mark, an XML declaration) is answered without one and
// keeps its own. Other files are answered with the type their name and first bytes give.
//
// A page's relative references resolve against its URL, so the images beside it load through
// the scheme as well. Only local pages may use the scheme's URLs: a page from the network or a
// data: URL cannot reach local files through it. A file that does not exist, or is no plain file
// (a folder, a pipe, a device), is answered with a failure, and the engine shows its error page.
//
//   localFileUrl("/home/ann/Caf\u00E9 #2/index.html")
//       == QUrl("invoice-file:/home/ann/Caf%C3%A9%20%232/index.html")
//   localFilePath(QUrl("invoice-file:/home/ann/Caf%C3%A9%20%232/index.html"))
//       == "/home/ann/Caf\u00E9 #2/index.html"
//
// The engine reads the schemes it knows once, when it starts (its first profile, page or view),
// and ignores with a warning a scheme registered after that: registerLocalFileScheme() must run
// before then, after the QApplication exists. The browser's components call it when they are
// registered.

#include <QByteArray>
#include <QString>
#include <QUrl>

class QWebEngineProfile;

namespace browser {

inline constexpr char kLocalFileScheme[] = "invoice-file";

// Makes the scheme known to the engine. Only the first call in a process does anything.
void registerLocalFileScheme();

// Lets the profile's pages load local files through the scheme; nothing when they already can.
void serveLocalFiles(QWebEngineProfile& profile);

// The scheme's URL of a local file, given by its absolute path.
[[nodiscard]] QUrl localFileUrl(const QString& absolutePath);

// The reverse: the absolute path of the file that a URL of the scheme names.
[[nodiscard]] QString localFilePath(QUrl url);

} // namespace browser
