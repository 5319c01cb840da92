; The Windows installer of Quillon, made by scripts/package-windows:
;   makensis -DVERSION=x.y.z.w -DSTAGE=folder -DOUTFILE=setup.exe quillon.nsi
; It installs the staged folder under Program Files, registers .qtf templates (a double click opens
; them in Quillon), adds the Start-menu entry and the uninstaller. "setup.exe /S" installs silently.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
!include "x64.nsh"

Name "Quillon ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Quillon"
RequestExecutionLevel admin
ShowInstDetails show
VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "Quillon"
VIAddVersionKey "FileDescription" "Quillon installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "Quillon developers"
VIAddVersionKey "LegalCopyright" "Quillon developers"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillon"
!define TEMPLATE_CLASS "Quillon.Template"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; For every user of the machine: the program folder, the Start menu and the registry's keys.
Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Quillon"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\Quillon.lnk" "$INSTDIR\quillon.exe"

  ; Templates open in Quillon.
  WriteRegStr HKLM "Software\Classes\.qtf" "" "${TEMPLATE_CLASS}"
  WriteRegStr HKLM "Software\Classes\${TEMPLATE_CLASS}" "" "Quillon template"
  WriteRegStr HKLM "Software\Classes\${TEMPLATE_CLASS}\DefaultIcon" "" "$INSTDIR\quillon.exe,0"
  WriteRegStr HKLM "Software\Classes\${TEMPLATE_CLASS}\shell\open\command" "" '"$INSTDIR\quillon.exe" "%1"'

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Quillon"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Quillon developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quillon.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; The shell reads the new association at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Delete "$SMPROGRAMS\Quillon.lnk"
  DeleteRegKey HKLM "Software\Classes\${TEMPLATE_CLASS}"
  ReadRegStr $0 HKLM "Software\Classes\.qtf" ""
  StrCmp $0 "${TEMPLATE_CLASS}" 0 +2
    DeleteRegKey HKLM "Software\Classes\.qtf"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; The program's folder only: what the user made lives in %LOCALAPPDATA%\Quillon and stays.
  RMDir /r "$INSTDIR"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
