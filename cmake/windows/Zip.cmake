# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by cpack once it has made the installer: the zip, from the folder the installer was made
# from, beside it.
execute_process(
    COMMAND ${CPACK_LEXIVOR_MAKE_ZIP} ${CPACK_TEMPORARY_DIRECTORY} ${CPACK_LEXIVOR_ZIP_NAME}
        ${CPACK_PACKAGE_DIRECTORY}/${CPACK_LEXIVOR_ZIP_NAME}.zip
    COMMAND_ERROR_IS_FATAL ANY)
