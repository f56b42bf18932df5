#include "permissions/devicepermission.h"

#include "platform/console.h"

#include <stdexcept>

namespace halvorn {
namespace {

std::unique_ptr<PermissionService> &currentService()
{
    static std::unique_ptr<PermissionService> service;
    return service;
}

QCoro::Task<DevicePermissionStatus> ask(DevicePermission permission)
{
    PermissionService *service = PermissionService::current();
    if (!service)
        throw std::runtime_error("no permission service is installed");
    const auto status = co_await service->request(permission);
    co_return status.value_or(DevicePermissionStatus::denied);
}

} // namespace

PermissionService *PermissionService::current()
{
    return currentService().get();
}

void PermissionService::setCurrent(std::unique_ptr<PermissionService> service)
{
    currentService() = std::move(service);
}

QCoro::Task<> requestPermissions()
{
    const auto camera = co_await ask(DevicePermission::camera);
    const auto storage = co_await ask(DevicePermission::storage);
    const bool granted = camera == DevicePermissionStatus::granted && storage == DevicePermissionStatus::granted;
    writeConsoleLine(granted ? QStringLiteral("Izin diberikan") : QStringLiteral("Izin ditolak"));
}

} // namespace halvorn
