; The setup program: a per-user install (no elevation) into the user's local programs folder, a
; Start-menu shortcut, an uninstall entry under the current user, and an option to start with
; Windows. Built by scripts/package.sh, which passes VERSION, EXE, DOCS and OUTFILE.
; A 64-bit setup for a 64-bit program (and the only kind our Wine runs).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define APP "Dalvoren"
!define MAIN_WINDOW_CLASS "TForm1"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

Name "${APP}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${APP}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${APP}"
VIAddVersionKey /LANG=1049 "FileDescription" "${APP} — установка"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "CompanyName" "${APP}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© 2026 The Dalvoren developers, MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\dalvoren.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; Asks every running copy to close, as its own "Выход" would, and waits for it (asking again
; every two seconds); the error flag is set when one is still running after ten seconds.
!macro CloseRunningCopies un
Function ${un}CloseRunningCopies
  StrCpy $1 0
  ${Do}
    FindWindow $0 "${MAIN_WINDOW_CLASS}"
    ${If} $0 == 0
      Return
    ${EndIf}
    IntOp $2 $1 % 10
    ${If} $2 == 0
      SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=2000
    ${EndIf}
    Sleep 200
    IntOp $1 $1 + 1
  ${LoopUntil} $1 >= 50
  SetErrors
FunctionEnd
!macroend
!insertmacro CloseRunningCopies ""
!insertmacro CloseRunningCopies "un."

Section "${APP}" SecProgram
  SectionIn RO
  SetShellVarContext current
  ClearErrors
  Call CloseRunningCopies
  ${If} ${Errors}
    MessageBox MB_ICONSTOP "${APP} не закрывается. Закройте программу и запустите установку снова." /SD IDOK
    Abort
  ${EndIf}
  SetOutPath "$INSTDIR"
  ; The new program goes in beside the old one and takes its place in one step: the old one
  ; stays whole when it cannot be replaced.
  SetOverwrite on
  File "/oname=dalvoren.exe.new" "${EXE}"
  ClearErrors
  Delete "$INSTDIR\dalvoren.exe"
  ${If} ${FileExists} "$INSTDIR\dalvoren.exe"
    Delete "$INSTDIR\dalvoren.exe.new"
    MessageBox MB_ICONSTOP "Файл $INSTDIR\dalvoren.exe занят; прежняя версия оставлена." /SD IDOK
    Abort
  ${EndIf}
  Rename "$INSTDIR\dalvoren.exe.new" "$INSTDIR\dalvoren.exe"
  File "${DOCS}\README.txt"
  File "${DOCS}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\dalvoren.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\dalvoren.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; The program's own start-with-Windows rule: the value "Dalvoren" with the quoted program path, in
; the machine-wide Run key, or the user's when that cannot be written; an existing entry is kept.
Section /o "Запуск с Windows" SecAutoRun
  ReadRegStr $0 HKLM "${RUN_KEY}" "${APP}"
  ReadRegStr $1 HKCU "${RUN_KEY}" "${APP}"
  ${If} $0 == ""
  ${AndIf} $1 == ""
    ClearErrors
    WriteRegStr HKLM "${RUN_KEY}" "${APP}" '"$INSTDIR\dalvoren.exe"'
    ${If} ${Errors}
      WriteRegStr HKCU "${RUN_KEY}" "${APP}" '"$INSTDIR\dalvoren.exe"'
    ${EndIf}
  ${EndIf}
SectionEnd

LangString DESC_Program ${LANG_RUSSIAN} "Программа и ярлык в меню «Пуск»."
LangString DESC_AutoRun ${LANG_RUSSIAN} "Запускать ${APP} при входе в Windows."
!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} $(DESC_Program)
  !insertmacro MUI_DESCRIPTION_TEXT ${SecAutoRun} $(DESC_AutoRun)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Section "un.${APP}" SecUnProgram
  SectionIn RO
  SetShellVarContext current
  ClearErrors
  Call un.CloseRunningCopies
  ${If} ${Errors}
    MessageBox MB_ICONSTOP "${APP} не закрывается. Закройте программу и запустите удаление снова." /SD IDOK
    Abort
  ${EndIf}
  ; A start-with-Windows entry is removed only when it starts this copy.
  ReadRegStr $0 HKLM "${RUN_KEY}" "${APP}"
  ${If} $0 == '"$INSTDIR\dalvoren.exe"'
    DeleteRegValue HKLM "${RUN_KEY}" "${APP}"
  ${EndIf}
  ReadRegStr $0 HKCU "${RUN_KEY}" "${APP}"
  ${If} $0 == '"$INSTDIR\dalvoren.exe"'
    DeleteRegValue HKCU "${RUN_KEY}" "${APP}"
  ${EndIf}
  Delete "$INSTDIR\dalvoren.exe"
  Delete "$INSTDIR\dalvoren.exe.new"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$SMPROGRAMS\${APP}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Empty unless the hotkey definitions (dalvoren.hkd) are kept in it.
  RMDir "$INSTDIR"
SectionEnd

; The user's data: the settings key, the task file in the Windows directory and the hotkey
; definitions beside the program. Kept unless asked for.
Section /o "un.Удалить мои настройки" SecUnSettings
  DeleteRegKey HKCU "Software\${APP}"
  Delete "$WINDIR\${APP}.ini"
  Delete "$INSTDIR\dalvoren.hkd"
  RMDir "$INSTDIR"
SectionEnd

LangString DESC_UnProgram ${LANG_RUSSIAN} "Программа, ярлык и запись в списке программ."
LangString DESC_UnSettings ${LANG_RUSSIAN} "Настройки, задачи и горячие клавиши. Без этой отметки они сохраняются."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecUnProgram} $(DESC_UnProgram)
  !insertmacro MUI_DESCRIPTION_TEXT ${SecUnSettings} $(DESC_UnSettings)
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END
