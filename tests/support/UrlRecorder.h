#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Stands in for the desktop's opener of the given schemes so that no browser starts; every
// address handed to it is kept, in order.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    explicit UrlRecorder(QStringList schemes = {QStringLiteral("http"), QStringLiteral("https")})
        : m_schemes(std::move(schemes)) {
        for (const QString& scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlRecorder() override {
        for (const QString& scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;
    // When set, each opening is also written here as "open <address>".
    QStringList* log = nullptr;

public slots:
    void open(const QUrl& url) {
        opened.append(url);
        if (log)
            log->append(QStringLiteral("open ") + url.toString());
    }

private:
    QStringList m_schemes;
};
