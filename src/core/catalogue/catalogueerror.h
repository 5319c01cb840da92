#pragma once
#include <QString>
#include <stdexcept>

// An error in the device type catalogue's contents; it ends the loading of the device that
// holds it. what() is the message for the user.
class ECatalogueError : public std::runtime_error
{
public:
    explicit ECatalogueError(const QString& message) : std::runtime_error(message.toStdString()) {}
};
