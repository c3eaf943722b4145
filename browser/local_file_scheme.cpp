#include "browser/local_file_scheme.h"

#include "browser/declared_charset.h"
#include "kit/codepage.h"
#include "rt/file_io.h"

#include <QFile>
#include <QMimeDatabase>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <cerrno>
#include <string_view>

namespace browser {
namespace {

// The content type of a file, from its name and its first bytes.
QByteArray contentType(const QString& path, const QByteArray& head) {
    const QString type = QMimeDatabase().mimeTypeForFileNameAndData(path, head).name();
    if (type != QLatin1String("text/html"))
        return type.toLatin1();
    const std::string_view bytes(head.constData(), static_cast<std::size_t>(head.size()));
    if (declaredCharset(bytes).source != CharsetSource::None)
        return QByteArrayLiteral("text/html");
    return QByteArrayLiteral("text/html;charset=windows-1252");
}

class LocalFileHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        const QString path = localFilePath(job->requestUrl());
        // Only a plain file is answered, opened without waiting, so a pipe or a device cannot
        // hold the browser up.
        rt::Result<rt::RegularFile> opened = rt::openRegularFile(kit::toSystemText(path));
        if (!opened) {
            const int reason = opened.error().subCode;
            job->fail(reason == ENOENT || reason == ENOTDIR
                          ? QWebEngineUrlRequestJob::UrlNotFound
                          : QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        // The job owns the file: the engine reads it until the job ends.
        auto* file = new QFile(job);
        if (!file->open(opened->handle.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            job->fail(QWebEngineUrlRequestJob::RequestFailed);
            return;
        }
        (void)opened->handle.release(); // the file closes it now
        job->reply(contentType(path, file->peek(kPrescanBytes)), file);
    }
};

} // namespace

void registerLocalFileScheme() {
    static const bool registered = [] {
        QWebEngineUrlScheme scheme(kLocalFileScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        // Local files, as file: is: only local pages reach them, and the scheme's pages may load
        // other local files.
        scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
        QWebEngineUrlScheme::registerScheme(scheme);
        return true;
    }();
    (void)registered;
}

void serveLocalFiles(QWebEngineProfile& profile) {
    if (profile.urlSchemeHandler(kLocalFileScheme))
        return;
    profile.installUrlSchemeHandler(kLocalFileScheme, new LocalFileHandler(&profile));
}

QUrl localFileUrl(const QString& absolutePath) {
    QUrl url = QUrl::fromLocalFile(absolutePath);
    url.setScheme(QString::fromLatin1(kLocalFileScheme));
    return url;
}

QString localFilePath(QUrl url) {
    url.setScheme(QStringLiteral("file"));
    return url.toLocalFile();
}

} // namespace browser
