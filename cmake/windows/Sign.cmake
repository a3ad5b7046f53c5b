# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by cpack once the files are in place and stripped, before the installer and the zip are made
# of them: the game signed, so that both carry the signed one.
execute_process(
    COMMAND ${CPACK_LEXIVOR_SIGN} ${CPACK_LEXIVOR_SIGNED_GAME} ${CPACK_TEMPORARY_DIRECTORY}/Lexivor.exe
    COMMAND_ERROR_IS_FATAL ANY)
