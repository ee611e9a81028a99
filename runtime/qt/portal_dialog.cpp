#include "runtime/qt/portal_dialog.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QEventLoop>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QUrl>
#include <QWidget>

#include "runtime/qt/window_builder.h"

namespace corvane::qt {

namespace {

constexpr char kPortal[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kFileChooser[] = "org.freedesktop.portal.FileChooser";
constexpr char kRequest[] = "org.freedesktop.portal.Request";

// Waits for the portal's one answer to a request.
class Answer final : public QObject {
  Q_OBJECT

 public:
  QEventLoop loop;
  uint response = 2;  // 0 chosen, 1 cancelled, 2 otherwise ended
  QStringList uris;

 public slots:
  void Response(uint code, const QVariantMap& results) {
    response = code;
    uris = results.value(QStringLiteral("uris")).toStringList();
    loop.quit();
  }
};

// "x11:XID" for the portal to put its dialog over ours (on Wayland a
// handle would have to be exported first: the dialog then stands alone).
QString ParentHandle(QWidget* parent) {
  if (!parent || QGuiApplication::platformName() != QStringLiteral("xcb")) return {};
  return QStringLiteral("x11:") + QString::number(parent->window()->winId(), 16);
}

}  // namespace

bool PortalOffered() {
  if (qEnvironmentVariableIsEmpty("XDG_CURRENT_DESKTOP")) return false;
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  const QString portal = QString::fromLatin1(kPortal);
  if (bus.interface()->isServiceRegistered(portal)) return true;
  const QDBusReply<QStringList> activatable = bus.interface()->call(QStringLiteral("ListActivatableNames"));
  return activatable.isValid() && activatable.value().contains(portal);
}

std::optional<std::optional<QString>> AskThePortal(QWidget* parent, const QString& title, const QString& folder,
                                                   const QString& name) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // The request's path is known before the call, so that its answer
  // cannot come before it is listened for.
  const QString token = QStringLiteral("corvane%1").arg(QRandomGenerator::global()->generate());
  const QString sender = bus.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
  const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
  Answer answer;
  bus.connect(QString::fromLatin1(kPortal), request, QString::fromLatin1(kRequest), QStringLiteral("Response"), &answer,
              SLOT(Response(uint, QVariantMap)));

  QVariantMap options{{QStringLiteral("handle_token"), token}, {QStringLiteral("modal"), true}};
  if (name.isEmpty()) options.insert(QStringLiteral("multiple"), false);
  else options.insert(QStringLiteral("current_name"), name);
  if (!folder.isEmpty())  // a folder's path as bytes, ending in a zero
    options.insert(QStringLiteral("current_folder"), folder.toUtf8().append('\0'));
  QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kPortal), QString::fromLatin1(kPortalPath),
                                                     QString::fromLatin1(kFileChooser),
                                                     name.isEmpty() ? QStringLiteral("OpenFile") : QStringLiteral("SaveFile"));
  call << ParentHandle(parent) << title << options;
  const QDBusReply<QDBusObjectPath> handle = bus.call(call);
  if (!handle.isValid()) return std::nullopt;
  if (handle.value().path() != request)  // an older portal answers on a path of its own
    bus.connect(QString::fromLatin1(kPortal), handle.value().path(), QString::fromLatin1(kRequest),
                QStringLiteral("Response"), &answer, SLOT(Response(uint, QVariantMap)));

  // The window takes no input meanwhile, as with a modal dialog of its own.
  QWidget* window = parent ? parent->window() : nullptr;
  if (window) window->setEnabled(false);
  answer.loop.exec();
  if (window) window->setEnabled(true);
  if (answer.response == 2) return std::nullopt;
  if (answer.response != 0 || answer.uris.isEmpty()) return std::optional<QString>();
  return std::optional<QString>(QUrl(answer.uris.front()).toLocalFile());
}

}  // namespace corvane::qt

#include "portal_dialog.moc"
