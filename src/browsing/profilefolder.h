// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QString>

#include <optional>

namespace halvorn {

// Why the engine could not keep a profile in `folder`: it cannot be
// created, or nothing can be written in it. Nothing when it can. Makes the
// folder as the engine would.
std::optional<QString> profileFolderProblem(const QString &folder);

} // namespace halvorn
