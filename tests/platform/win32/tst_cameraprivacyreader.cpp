// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// The registry reader against real registry values, on Windows or under
// Wine. HKLM and HKCU are pointed at scratch keys for each case, so the
// registry the process really has is never read or written. Built without
// Qt (there is no Qt for this compiler here): a table and a plain exit code.

#include "platform/win32/cameraprivacy.h"
#include "platform/win32/cameraprivacyreader.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>
#include <windows.h>

using namespace halvorn::windows;

namespace {

using Location = CameraRegistryLocation;

// One registry value to set before a case runs, kept as raw bytes so that a case can pair a type
// with data that does not fit it.
struct Write
{
    // Not owned: it points at one of the static locations of CameraRegistryState.
    const Location *location;
    DWORD type;
    std::vector<BYTE> data;
};

Write number(const Location &location, DWORD value)
{
    // The vector copies the bytes in memory order, so nothing refers to the parameter after the
    // return; 2 becomes 2, 0, 0, 0.
    const auto *bytes = reinterpret_cast<const BYTE *>(&value);
    return {&location, REG_DWORD, {bytes, bytes + sizeof value}};
}

// With its terminating null unless told otherwise: the registry keeps
// whatever bytes it is given.
Write text(const Location &location, const std::wstring &value, DWORD type = REG_SZ, bool terminated = true)
{
    const auto *bytes = reinterpret_cast<const BYTE *>(value.c_str());
    // Counted in bytes, with wchar_t two bytes wide on Windows: "Deny" takes 10 with its null and
    // 8 without.
    const size_t size = (value.size() + (terminated ? 1 : 0)) * sizeof(wchar_t);
    return {&location, type, {bytes, bytes + size}};
}

Write raw(const Location &location, DWORD type, std::vector<BYTE> data)
{
    return {&location, type, std::move(data)};
}

// A key with no value in it, to tell "key but no value" from "no key".
Write emptyKey(const Location &location)
{
    // REG_NONE serves as a marker here: run() creates the key and then skips the write. A case
    // therefore cannot store a real value of that type.
    return {&location, REG_NONE, {}};
}

// Stands for a runtime_error from the decision alone; an error while writing or reading the
// registry gives a different text.
constexpr const char *failure = "failure";

struct Case
{
    const char *name;
    std::vector<Write> writes;
    const char *expected; // granted, denied, restricted or failure
};

// Short names for the table below. Building the table only takes their addresses; the key paths
// are first read in run().
const Location &lets = CameraRegistryState::letAppsAccessCameraLocation;
const Location &allow = CameraRegistryState::allowCameraLocation;
const Location &device = CameraRegistryState::deviceConsentLocation;
const Location &user = CameraRegistryState::userConsentLocation;
const Location &desktop = CameraRegistryState::desktopAppsConsentLocation;

// Writes are applied in order, and settings not listed stay absent. An empty string is not the
// same as an absent value: it is stored as a lone null and must fail, while no value at all is
// granted.
const std::vector<Case> cases = {
    {"nothing set", {}, "granted"},
    {"keys without values", {emptyKey(lets), emptyKey(allow), emptyKey(user), emptyKey(desktop)}, "granted"},
    {"every switch Allow", {text(device, L"Allow"), text(user, L"Allow"), text(desktop, L"Allow")}, "granted"},
    {"AllowCamera 0", {number(allow, 0)}, "restricted"},
    {"AllowCamera 1", {number(allow, 1)}, "granted"},
    {"LetAppsAccessCamera 2", {number(lets, 2)}, "restricted"},
    {"LetAppsAccessCamera 1 over the user's Deny", {number(lets, 1), text(user, L"Deny")}, "granted"},
    {"LetAppsAccessCamera 0 leaves the user's Deny", {number(lets, 0), text(user, L"Deny")}, "denied"},
    {"device Deny", {text(device, L"Deny")}, "restricted"},
    {"user Deny", {text(user, L"Deny")}, "denied"},
    {"desktop apps Deny", {text(desktop, L"Deny")}, "denied"},
    {"desktop apps Deny without a terminating null", {text(desktop, L"Deny", REG_SZ, false)}, "denied"},
    {"user Deny as REG_EXPAND_SZ", {text(user, L"Deny", REG_EXPAND_SZ)}, "denied"},
    {"user Deny then nulls", {text(user, std::wstring(L"Deny\0\0", 6))}, "denied"},
    {"AllowCamera as a string", {text(allow, L"0")}, failure},
    {"LetAppsAccessCamera as REG_QWORD", {raw(lets, REG_QWORD, {2, 0, 0, 0, 0, 0, 0, 0})}, failure},
    {"REG_DWORD of two bytes", {raw(allow, REG_DWORD, {0, 0})}, failure},
    {"user switch as a DWORD", {number(user, 0)}, failure},
    {"desktop apps switch as REG_BINARY", {raw(desktop, REG_BINARY, {'D', 0, 'e', 0})}, failure},
    {"user switch with an unknown word", {text(user, L"Prompt")}, failure},
    {"user switch empty", {text(user, L"")}, failure},
    {"a wrong type after a deciding policy is not judged", {number(allow, 0), number(user, 7)}, "restricted"},
};

// Turns the decision into the word the table uses, so that results and failures are compared in
// the same way.
std::string outcome(const CameraRegistryState &state)
{
    try {
        switch (decideCameraAccess(state)) {
        case CameraAccess::granted:
            return "granted";
        case CameraAccess::denied:
            return "denied";
        case CameraAccess::restricted:
            return "restricted";
        }
    } catch (const std::runtime_error &) {
        return failure;
    }
    // Reached only for a value outside the three cases; it matches no expected word, so the case
    // fails.
    return "no outcome";
}

// Registry functions return their error code directly, so the status is passed in and GetLastError
// is not consulted.
void check(LSTATUS status, const char *what)
{
    if (status != ERROR_SUCCESS)
        throw std::runtime_error(std::string(what) + " failed with " + std::to_string(status));
}

// Opens the key or creates it with any missing parents. The caller must close the handle.
HKEY createKey(HKEY root, const wchar_t *path)
{
    HKEY key = nullptr;
    // The 64-bit view is asked for explicitly, so a 32-bit build does not get redirected to other
    // keys.
    check(RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &key, nullptr),
        "RegCreateKeyExW");
    return key;
}

// Runs one case with HKLM and HKCU pointed at empty scratch keys.
std::string run(const Case &testCase, const std::wstring &scratch)
{
    const HKEY machine = createKey(HKEY_CURRENT_USER, (scratch + L"\\machine").c_str());
    const HKEY currentUser = createKey(HKEY_CURRENT_USER, (scratch + L"\\user").c_str());
    check(RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine), "RegOverridePredefKey(HKLM)");
    check(RegOverridePredefKey(HKEY_CURRENT_USER, currentUser), "RegOverridePredefKey(HKCU)");

    std::string result;
    try {
        for (const Write &write : testCase.writes) {
            // Goes through the predefined handles on purpose: the overrides lead both the writes
            // here and the later read to the scratch keys.
            const HKEY key
                = createKey(write.location->localMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, write.location->key);
            if (write.type != REG_NONE)
                check(RegSetValueExW(
                          key, write.location->valueName, 0, write.type, write.data.data(), DWORD(write.data.size())),
                    "RegSetValueExW");
            RegCloseKey(key);
        }
        result = outcome(readCameraRegistryState());
    } catch (const std::runtime_error &error) {
        // The prefix keeps this from equaling any expected word, "failure" included, so a broken
        // set-up cannot pass as an expected failure.
        result = std::string("setup error: ") + error.what();
    }

    // A null key restores the normal mapping. This must come before the delete below, which would
    // otherwise look for the scratch path inside the scratch key itself.
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(machine);
    RegCloseKey(currentUser);
    // Every case uses the same scratch path, so values left behind would leak into the next one.
    RegDeleteTreeW(HKEY_CURRENT_USER, scratch.c_str());
    return result;
}

} // namespace

int main()
{
    // The process id keeps test runs at the same time out of each other's keys.
    const std::wstring scratch = L"Software\\Halvorn test\\" + std::to_wstring(GetCurrentProcessId());
    int failed = 0;
    for (const Case &testCase : cases) {
        const std::string result = run(testCase, scratch);
        // Compares the characters, since one side is a std::string.
        const bool passed = result == testCase.expected;
        failed += passed ? 0 : 1;
        std::printf("%s: %s\n", passed ? "PASS" : "FAIL", testCase.name);
        if (!passed)
            std::printf("   got %s, expected %s\n", result.c_str(), testCase.expected);
    }
    // RegDeleteKeyW refuses a key that still has subkeys, so the shared parent stays while another
    // run is using it; the result is ignored for that reason.
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Halvorn test");
    std::printf("%d of %d cases failed\n", failed, int(cases.size()));
    return failed == 0 ? 0 : 1;
}
