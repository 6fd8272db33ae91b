; The setup program: a per-user install (no elevation) into the user's local programs folder, a
; Start-menu shortcut, an uninstall entry under the current user, and an option to start with
; Windows. Built by scripts/package.sh, which passes VERSION, EXE, DOCS, ICON,
; FINISH_BITMAP and OUTFILE.
; A 64-bit setup for a 64-bit program (and the only kind our Wine runs).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"

!define APP "Dalvoren"
!define MAIN_WINDOW_CLASS "TForm1"
; The program's own request to end at once, with the same number in wParam (MsgCloseForSetup).
!define MSG_CLOSE_FOR_SETUP 3027
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The About window's address.
!define SUPPORT_MAIL "support@dalvoren.example"
!define SHORTCUT_DESCRIPTION "Запуск программ, контроль дисков и памяти, задачи и горячие клавиши"

; 1 when the setup closed a running copy: a silent upgrade starts it again.
Var WasRunning

Name "${APP}"
; The pages' bottom line would name the packaging tool and its version.
BrandingText " "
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
!define MUI_WELCOMEFINISHPAGE_BITMAP "${FINISH_BITMAP}"
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ComponentsPageLayout
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ComponentsPageLayout
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; $R0 left, $R1 top, $R2 right, $R3 bottom of a control, in its page's coordinates ($R9 is used).
!macro PageRect page control
  System::Call '*(i 0, i 0, i 0, i 0) p .R9'
  System::Call 'user32::GetWindowRect(p ${control}, p R9)'
  System::Call 'user32::MapWindowPoints(p 0, p ${page}, p R9, i 2)'
  System::Call '*$R9(i .R0, i .R1, i .R2, i .R3)'
  System::Free $R9
!macroend

; Moves a control right by dx and makes it dw wider and dh taller (variables, not $R0-$R3).
!macro Reshape page control dx dw dh
  !insertmacro PageRect ${page} ${control}
  IntOp $R2 $R2 - $R0
  IntOp $R2 $R2 + ${dw}
  IntOp $R3 $R3 - $R1
  IntOp $R3 $R3 + ${dh}
  IntOp $R0 $R0 + ${dx}
  System::Call 'user32::SetWindowPos(p ${control}, p 0, i R0, i R1, i R2, i R3, i 0x14)'
!macroend

; The parts page as the stock layout has it wraps "Требуется на диске: 1.1 Мбайт" in its narrow
; left column, and the uninstaller's longer part name does not fit its tree (a horizontal scroll
; bar). The tree takes 20 dialog units from the description beside it, and the space line goes
; under both, across the page, on one line.
!macro ComponentsPageLayout un
Function ${un}ComponentsPageLayout
  !insertmacro PageRect $mui.ComponentsPage $mui.ComponentsPage.SpaceRequired
  StrCpy $R4 $R0
  ; The stock label holds two lines.
  IntOp $R5 $R3 - $R1
  IntOp $R5 $R5 / 2
  IntOp $R6 $R5 + 4
  IntOp $R6 0 - $R6
  System::Call '*(i 0, i 0, i 20, i 0) p .R9'
  System::Call 'user32::MapDialogRect(p $mui.ComponentsPage, p R9)'
  System::Call '*$R9(i, i, i .R7, i)'
  System::Free $R9
  IntOp $R8 0 - $R7
  !insertmacro Reshape $mui.ComponentsPage $mui.ComponentsPage.Components 0 $R7 $R6
  !insertmacro Reshape $mui.ComponentsPage $mui.ComponentsPage.DescriptionTitle $R7 $R8 $R6
  !insertmacro Reshape $mui.ComponentsPage $mui.ComponentsPage.DescriptionText $R7 $R8 $R6
  !insertmacro PageRect $mui.ComponentsPage $mui.ComponentsPage.DescriptionTitle
  IntOp $R2 $R2 - $R4
  IntOp $R3 $R3 + 4
  System::Call 'user32::SetWindowPos(p $mui.ComponentsPage.SpaceRequired, p 0, i R4, i R3, i R2, i R5, i 0x14)'
FunctionEnd
!macroend
!insertmacro ComponentsPageLayout ""
!insertmacro ComponentsPageLayout "un."

; $0: the main window of the Dalvoren this setup replaces, or 0. "TForm1" is a common class name
; of small programs, and another copy of Dalvoren may run from elsewhere: only a window whose
; process runs $INSTDIR\dalvoren.exe counts.
!macro FindInstalledCopy un
Function ${un}FindInstalledCopy
  System::Call 'kernel32::GetLongPathNameW(w "$INSTDIR\dalvoren.exe", w .r6, i ${NSIS_MAX_STRLEN}) i .r7'
  ${If} $7 == 0
    StrCpy $6 "$INSTDIR\dalvoren.exe"
  ${EndIf}
  StrCpy $0 0
  ${Do}
    FindWindow $0 "${MAIN_WINDOW_CLASS}" "" 0 $0
    ${If} $0 == 0
      Return
    ${EndIf}
    StrCpy $3 0
    System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r3)'
    ; PROCESS_QUERY_LIMITED_INFORMATION: all a standard user may ask of another program.
    System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i r3) p .r4'
    ${If} $4 <> 0
      StrCpy $5 ""
      System::Call 'kernel32::QueryFullProcessImageNameW(p r4, i 0, w .r5, *i ${NSIS_MAX_STRLEN})'
      System::Call 'kernel32::CloseHandle(p r4)'
      System::Call 'kernel32::GetLongPathNameW(w r5, w .r7, i ${NSIS_MAX_STRLEN}) i .r8'
      ${If} $8 <> 0
        StrCpy $5 $7
      ${EndIf}
      ${If} $5 == $6
        Return
      ${EndIf}
    ${EndIf}
  ${Loop}
FunctionEnd
!macroend
!insertmacro FindInstalledCopy ""
!insertmacro FindInstalledCopy "un."

; Asks the copy being replaced to end with the program's own private message (nothing is asked;
; unapplied hotkey edits are kept as a draft that its next start offers back), and waits for it,
; asking again every two seconds; the error flag is set when it still runs after ten seconds.
; Other programs are never sent anything. $WasRunning is 1 afterwards when there was a copy.
!macro CloseRunningCopies un
Function ${un}CloseRunningCopies
  StrCpy $1 0
  ${Do}
    Call ${un}FindInstalledCopy
    ${If} $0 == 0
      Return
    ${EndIf}
    StrCpy $WasRunning 1
    IntOp $2 $1 % 10
    ${If} $2 == 0
      SendMessage $0 ${MSG_CLOSE_FOR_SETUP} ${MSG_CLOSE_FOR_SETUP} 0 /TIMEOUT=2000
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

  CreateShortCut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\dalvoren.exe" "" "" "" SW_SHOWNORMAL "" \
    "${SHORTCUT_DESCRIPTION}"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\dalvoren.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  ; The Apps list's help link opens the program's own notes, its about link a mail to support.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "HelpLink" "$INSTDIR\README.txt"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "mailto:${SUPPORT_MAIL}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; A per-user install starts with Windows for its user only: the value "Dalvoren" with the quoted
; program path in the user's Run key. The box starts ticked when such an entry exists (see
; .onInit); unticked, the entry goes (AutoRunOff).
Section /o "Запуск с Windows" SecAutoRun
  WriteRegStr HKCU "${RUN_KEY}" "${APP}" '"$INSTDIR\dalvoren.exe"'
SectionEnd

Section "-AutoRunOff"
  ${IfNot} ${SectionIsSelected} ${SecAutoRun}
    DeleteRegValue HKCU "${RUN_KEY}" "${APP}"
  ${EndIf}
  ; Earlier setups put this copy's entry in the machine-wide key, which starts it for every user
  ; of the machine; it is now the user's (removed where the user may).
  ReadRegStr $0 HKLM "${RUN_KEY}" "${APP}"
  ${If} $0 == '"$INSTDIR\dalvoren.exe"'
    DeleteRegValue HKLM "${RUN_KEY}" "${APP}"
  ${EndIf}
SectionEnd

; A silent upgrade leaves the user as it found them: a copy it closed runs again. With the pages,
; the finish page's "Запустить Dalvoren" does it.
Function .onInstSuccess
  ${If} ${Silent}
  ${AndIf} $WasRunning == 1
    Exec '"$INSTDIR\dalvoren.exe"'
  ${EndIf}
FunctionEnd

; On an upgrade the parts page shows whether Dalvoren starts with Windows now.
Function .onInit
  ReadRegStr $0 HKCU "${RUN_KEY}" "${APP}"
  ReadRegStr $1 HKLM "${RUN_KEY}" "${APP}"
  ${If} $0 != ""
  ${OrIf} $1 == '"$INSTDIR\dalvoren.exe"'
    !insertmacro SelectSection ${SecAutoRun}
  ${EndIf}
FunctionEnd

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

; The user's data: the settings key, the task file in the user's data folder (and the one older
; versions kept in the Windows directory) and the hotkey definitions beside the program. Kept
; unless asked for.
Section /o "un.Удалить мои настройки" SecUnSettings
  DeleteRegKey HKCU "Software\${APP}"
  Delete "$APPDATA\${APP}\${APP}.ini"
  RMDir "$APPDATA\${APP}"
  Delete "$WINDIR\${APP}.ini"
  Delete "$INSTDIR\dalvoren.hkd"
  Delete "$INSTDIR\dalvoren.hkd.draft"
  RMDir "$INSTDIR"
SectionEnd

; The parts page's figure: what each part frees (sections without files count none of their own).
Function un.onInit
  ${GetSize} "$INSTDIR" "/M=*.* /S=0K /G=0" $0 $1 $2
  ${GetSize} "$INSTDIR" "/M=dalvoren.hkd* /S=0K /G=0" $3 $1 $2
  IntOp $0 $0 - $3
  SectionSetSize ${SecUnProgram} $0
  StrCpy $4 0
  ${GetSize} "$APPDATA\${APP}" "/M=${APP}.ini /S=0K /G=0" $4 $1 $2
  IntOp $3 $3 + $4
  SectionSetSize ${SecUnSettings} $3
FunctionEnd

LangString DESC_UnProgram ${LANG_RUSSIAN} "Программа, ярлык и запись в списке программ."
LangString DESC_UnSettings ${LANG_RUSSIAN} "Настройки, задачи и горячие клавиши. Без этой отметки они сохраняются."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecUnProgram} $(DESC_UnProgram)
  !insertmacro MUI_DESCRIPTION_TEXT ${SecUnSettings} $(DESC_UnSettings)
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END
