// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0
// A cookie for the profile to keep: the second start sends it back.
document.cookie = "visited=1; Max-Age=86400; Secure; SameSite=Lax";
