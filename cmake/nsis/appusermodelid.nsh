; SPDX-FileCopyrightText: 2026 Halvorn contributors
; SPDX-License-Identifier: Apache-2.0

; Gives a shortcut an AppUserModelID, the name under which Windows groups an
; application's windows and sends its notifications. NSIS has no command for
; it: the shortcut is loaded through the shell's COM objects and the
; property written with the System plug-in.
;
;   !insertmacro HalvornSetShortcutAppId "<path of the .lnk>" "<id>"
!macro HalvornSetShortcutAppId lnk id
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  ; CLSID_ShellLink as IPersistFile
  System::Call 'ole32::CoCreateInstance(g "{00021401-0000-0000-C000-000000000046}", p 0, i 1, g "{0000010B-0000-0000-C000-000000000046}", *p .r1) i .r0'
  ${If} $0 = 0
    ; IPersistFile::Load(path, STGM_READWRITE)
    System::Call '$1->5(w "${lnk}", i 2) i .r0'
    ${If} $0 = 0
      ; IUnknown::QueryInterface(IID_IPropertyStore)
      System::Call '$1->0(g "{886D8EEB-8CF2-4446-8D02-CDBA1DBDCF99}", *p .r2) i .r0'
      ${If} $0 = 0
        ; PKEY_AppUserModel_ID, and a PROPVARIANT of type VT_LPWSTR
        System::Call '*(&g16 "{9F4C2855-9F79-4B39-A8D0-E1D42DE1D5F3}", i 5) p .r3'
        System::Call '*(&w128 "${id}") p .r4'
        System::Call '*(&i2 31, &i2 0, &i2 0, &i2 0, p r4, p 0) p .r5'
        ; IPropertyStore::SetValue, IPropertyStore::Commit
        System::Call '$2->6(p r3, p r5) i .r0'
        ${If} $0 = 0
          System::Call '$2->7() i .r0'
        ${EndIf}
        ${If} $0 = 0
          ; IPersistFile::Save(the loaded file, remember it)
          System::Call '$1->6(p 0, i 1) i .r0'
        ${EndIf}
        System::Free $5
        System::Free $4
        System::Free $3
        System::Call '$2->2()'
      ${EndIf}
    ${EndIf}
    System::Call '$1->2()'
  ${EndIf}
  ${If} $0 <> 0
    ; The shortcut still starts Halvorn; the exit code tells a silent
    ; install's caller what is missing.
    DetailPrint "Could not give the shortcut ${lnk} its application ID (error $0)"
    SetErrorLevel 2
  ${EndIf}
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
!macroend
